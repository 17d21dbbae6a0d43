#include "app/OptionParser.h"

#include <cstddef>
#include <optional>

namespace delkamo {

namespace {

class ArgumentReader {
public:
    ArgumentReader(const std::vector<OptionSyntax>& options,
                   const std::vector<std::string>& arguments, ParsedArguments& parsed)
        : options_(options), arguments_(arguments), parsed_(parsed) {}

    void ReadAll() {
        bool onlyPositional = false;
        for (next_ = 0; next_ < arguments_.size(); ++next_) {
            const std::string& argument = arguments_[next_];
            if (onlyPositional || argument == "-" || !argument.starts_with('-')) {
                parsed_.positional.push_back(argument);
            } else if (argument == "--") {
                onlyPositional = true;
            } else if (argument.starts_with("--")) {
                ReadLongOption(argument);
            } else {
                ReadShortOptions(argument);
            }
        }
    }

private:
    // The option of the name, marked as given; an unknown name is noted as a fault.
    std::optional<std::size_t> Named(const std::string& name) {
        for (std::size_t option = 0; option < options_.size(); ++option) {
            for (const char* optionName : options_[option].names) {
                if (name != optionName) continue;
                parsed_.given[option] = true;
                return option;
            }
        }
        parsed_.unknownNames.push_back(name);
        parsed_.failed = true;
        return std::nullopt;
    }

    void ReadLongOption(const std::string& argument) {
        const std::size_t assign = argument.find('=');
        const std::string name =
            assign == std::string::npos ? argument.substr(2) : argument.substr(2, assign - 2);
        if (const std::optional<std::size_t> option = Named(name)) ReadValue(*option, argument);
    }

    void ReadShortOptions(const std::string& argument) {
        std::optional<std::size_t> last;
        for (std::size_t at = 1; at < argument.size(); ++at) {
            last = Named(argument.substr(at, 1));
            if (!last) continue;
            const bool rest = at + 1 < argument.size();
            const bool assignFollows = rest && argument[at + 1] == '=';
            if (options_[*last].takesValue && rest) {
                parsed_.values[*last].push_back(argument.substr(at + (assignFollows ? 2 : 1)));
                return;
            }
            if (options_[*last].takesValue || assignFollows) break;
        }
        if (last) ReadValue(*last, argument);
    }

    // The value of the option that the argument ends with: the text after the
    // argument's first "=", or else the next argument. An option without a value
    // refuses any "=". In "-x=j" the value of -j is "j": the "=" may follow unknown
    // letters, which fail the line anyway, but the next argument is still read as one.
    void ReadValue(std::size_t option, const std::string& argument) {
        const std::size_t assign = argument.find('=');
        if (!options_[option].takesValue) {
            if (assign != std::string::npos) parsed_.failed = true;
        } else if (assign != std::string::npos) {
            parsed_.values[option].push_back(argument.substr(assign + 1));
        } else if (next_ + 1 < arguments_.size()) {
            parsed_.values[option].push_back(arguments_[++next_]);
        } else {
            parsed_.failed = true;
        }
    }

    const std::vector<OptionSyntax>& options_;
    const std::vector<std::string>& arguments_;
    ParsedArguments& parsed_;
    std::size_t next_ = 0;
};

}  // namespace

ParsedArguments ParseArguments(const std::vector<OptionSyntax>& options,
                               const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    parsed.given.resize(options.size());
    parsed.values.resize(options.size());
    ArgumentReader(options, arguments, parsed).ReadAll();
    return parsed;
}

}  // namespace delkamo
