/*
 * Wraps each question the run asks in one input dialog at the fixed dialog place. Yes/no answers
 * become booleans, and limit answers become numbers through AnswerValue.
 */
#include "run/Dialogs.h"

#include "display/Layout.h"
#include "input/NumberForm.h"

namespace delkamo {

namespace {

constexpr std::string_view YesNoTitle = "E/e=>Evet, Enter=>Hayir ";

std::string Ask(Questions& questions, std::string_view prompt, std::string_view title,
                std::string_view defaultText) {
    return questions.InputDialog(prompt, title, defaultText, DialogLeftTwips, DialogTopTwips);
}

// An answer is yes only when it is exactly "E" or "e".
bool IsYes(std::string_view answer) {
    // Any other text counts as no, such as "Evet", " E", or the empty text a cancelled dialog
    // returns.
    return answer == "E" || answer == "e";
}

}  // namespace

bool AskAcceptance(Questions& questions) {
    return IsYes(Ask(questions, "SIZIN ICIN UYGUN MU ? E/H <H>", YesNoTitle, "H"));
}

bool AskChange(Questions& questions) {
    return IsYes(
        Ask(questions, "NOT ARTIM ARALIKLARINI DEGISTIRMEK ISTER MISIN E/H <H>", YesNoTitle, "H"));
}

double AskFLimit(Questions& questions) {
    return AnswerValue(Ask(questions, "BELIRLEDIGINIZ  F SINIRINI GIRIN", "F SINIRI", "20"));
}

double AskAaLimit(Questions& questions) {
    return AnswerValue(Ask(questions, "BELIRLEDIGINIZ AA SINIRINI GIRIN", "AA SINIRI", "90"));
}

double AskLetterLimit(Questions& questions, std::string_view letter) {
    const std::string prompt = std::string(letter) + " SINIRI ICIN BIR DEGER GIRIN";
    // The letter also serves as the dialog's title. The default "0" means that pressing Enter
    // alone keeps the limit.
    return AnswerValue(Ask(questions, prompt, letter, "0"));
}

void ShowEndOfRunMessage(Questions& questions, const std::string& resultFilePath) {
    // The answer is ignored, because this box only waits for Enter.
    Ask(questions,
        "PROGRAM CALISMASI TAMAMLANDI.SONUCLAR  '" + resultFilePath +
            "'  DOSYASINA YAZILDI. BITIRMEK ICIN 'ENTER' TUSUNA BASINIZ.",
        EndOfRunTitle, "");
}

}  // namespace delkamo
