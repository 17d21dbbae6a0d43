#include "run/Dialogs.h"

#include "display/Layout.h"
#include "input/NumberForm.h"

namespace delkamo {

namespace {

constexpr std::string_view YesNoTitle = "E/e=>Evet, Enter=>Hayir ";

std::string Ask(Toolkit& toolkit, std::string_view prompt, std::string_view title,
                std::string_view defaultText) {
    return toolkit.InputDialog(prompt, title, defaultText, DialogLeftTwips, DialogTopTwips);
}

// An answer is yes only when it is exactly "E" or "e".
bool IsYes(std::string_view answer) {
    return answer == "E" || answer == "e";
}

}  // namespace

bool AskAcceptance(Toolkit& toolkit) {
    return IsYes(Ask(toolkit, "SIZIN ICIN UYGUN MU ? E/H <H>", YesNoTitle, "H"));
}

bool AskChange(Toolkit& toolkit) {
    return IsYes(
        Ask(toolkit, "NOT ARTIM ARALIKLARINI DEGISTIRMEK ISTER MISIN E/H <H>", YesNoTitle, "H"));
}

double AskFLimit(Toolkit& toolkit) {
    return AnswerValue(Ask(toolkit, "BELIRLEDIGINIZ  F SINIRINI GIRIN", "F SINIRI", "20"));
}

double AskAaLimit(Toolkit& toolkit) {
    return AnswerValue(Ask(toolkit, "BELIRLEDIGINIZ AA SINIRINI GIRIN", "AA SINIRI", "90"));
}

double AskLetterLimit(Toolkit& toolkit, std::string_view letter) {
    const std::string prompt = std::string(letter) + " SINIRI ICIN BIR DEGER GIRIN";
    return AnswerValue(Ask(toolkit, prompt, letter, "0"));
}

void ShowEndOfRunMessage(Toolkit& toolkit, const std::string& resultFilePath) {
    Ask(toolkit,
        "PROGRAM CALISMASI TAMAMLANDI.SONUCLAR  '" + resultFilePath +
            "'  DOSYASINA YAZILDI. BITIRMEK ICIN 'ENTER' TUSUNA BASINIZ.",
        EndOfRunTitle, "");
}

}  // namespace delkamo
