/*
 * Tests the rule-set catalogue. ListRuleSets puts the classic entry first, then the preset files
 * of the given folders with their title and effective date, passing over a folder that does not
 * exist. ChooseRuleSet looks a name up folder by folder or reads a file path directly. It throws
 * Failure for an unknown name and for a preset whose stated name differs from its file name.
 */
#include <gtest/gtest.h>

#include "Failure.h"
#include "RuleFixtures.h"
#include "rules/RuleCatalogue.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::PresetFolder;

TEST(RuleCatalogueTest, ListsClassicThenThePresetsWithTitleAndDate) {
    const std::vector<RuleSetEntry> entries = ListRuleSets({PresetFolder(), "/no/such/folder"});

    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "classic");
    EXPECT_EQ(entries[1].name, "ataturk-2024");
    EXPECT_EQ(entries[1].title, "ATATURK UNIVERSITESI BAGIL DEGERLENDIRME");
    EXPECT_EQ(entries[1].effective, "2024-03-15");
    EXPECT_EQ(entries[2].name, "bozok-2025");
    EXPECT_EQ(entries[3].name, "btu-2025");
    EXPECT_EQ(entries[3].effective, "2025-03-20");
}

TEST(RuleCatalogueTest, ChoosesByNameInTheFirstFolderThatHoldsItOrByPath) {
    // Asking for classic gives an empty result, even though classic heads the list.
    EXPECT_FALSE(ChooseRuleSet("classic", {PresetFolder()}));
    // The missing folder comes first and is passed over; the preset comes from the second folder.
    EXPECT_EQ(ChooseRuleSet("btu-2025", {"/no/such/folder", PresetFolder()})->relative.tOffset, 60);
    // An argument that is a file path is read from that path, so no folder list is needed.
    EXPECT_EQ(ChooseRuleSet((PresetFolder() / "bozok-2025.toml").string(), {})->name, "bozok-2025");
    try {
        ChooseRuleSet("olmayan-2030", {PresetFolder()});
        FAIL() << "found a preset that does not exist";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "KURAL SETI BULUNAMADI: olmayan-2030");
    }
}

TEST(RuleCatalogueTest, RefusesAPresetWhoseNameIsNotItsFileName) {
    const testing::TempFolder folder;
    // The copy keeps its inner name btu-2025 under the file name btu, so both lookup and listing
    // refuse it.
    std::filesystem::copy_file(PresetFolder() / "btu-2025.toml", folder.path / "btu.toml");
    EXPECT_THROW(ChooseRuleSet("btu", {folder.path}), Failure);
    EXPECT_THROW(ListRuleSets({folder.path}), Failure);
}

}  // namespace
}  // namespace delkamo
