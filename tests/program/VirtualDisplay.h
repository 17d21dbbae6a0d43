#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace delkamo::testing {

// One Xvfb server for the whole test program, on a display number the server
// picks itself among the free ones. The program under test and xdotool connect
// to it through the environment that ChildEnvironment gives.
class VirtualDisplay : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // The display name, such as ":3"; empty until SetUp has succeeded.
    static const std::string& Name();

    // This process's environment with DISPLAY set to the virtual display and the
    // Qt platform set to X11 (the test runner may have chosen "offscreen"),
    // as "NAME=value" entries.
    static std::vector<std::string> ChildEnvironment();

private:
    pid_t server_ = -1;
};

}  // namespace delkamo::testing
