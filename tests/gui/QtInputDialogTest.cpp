/*
 * Checks QtToolkit::InputDialog through DialogAnswerer. It covers the string returned for each way
 * of finishing the dialog, the Turkish texts on its buttons and in the field's context menu, and
 * where the dialog shows its prompt, title and default. It also checks how DialogAnswerer reports
 * a dialog with no answer left, or answers that were never used. Each scripted answer is consumed
 * by one dialog, and Seen() records what that dialog displayed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "DialogAnswerer.h"
#include "WidgetProbes.h"
#include "qt/QtToolkit.h"

namespace delkamo {
namespace {

// Null when no modal dialog is open or it has no button with that object name.
const QPushButton* FindDialogButton(const char* name) {
    const QWidget* dialog = QApplication::activeModalWidget();
    return dialog != nullptr ? dialog->findChild<QPushButton*>(name) : nullptr;
}

// Screen position used by most cases, in twips, converted for comparison by ExpectedPixelsX and
// ExpectedPixelsY.
constexpr int LeftTwips = 9000;
constexpr int TopTwips = 8500;

struct DialogCase {
    const char* description;
    const char* defaultText;
    ScriptedAnswer answer;
    const char* expected;
};

// Confirming with Enter or OK returns the field text as typed, blanks and empty text included.
// Escape, Cancel and closing the window all return an empty string, even when text was typed. So
// an empty result cannot tell a cancel from an empty confirmation.
const DialogCase Dialogs[] = {
    {"typed text and Enter", "H", {"E", Finish::Enter}, "E"},
    {"typed text replaces the default", "20", {"62.5", Finish::Enter}, "62.5"},
    {"Enter on the default", "H", {KeepDefault, Finish::Enter}, "H"},
    {"Enter on an empty field", "", {KeepDefault, Finish::Enter}, ""},
    {"cleared default and Enter", "90", {"", Finish::Enter}, ""},
    {"blanks are kept", "0", {" E ", Finish::Enter}, " E "},
    {"typed text and OK", "0", {"75", Finish::OkButton}, "75"},
    {"Escape", "H", {KeepDefault, Finish::Escape}, ""},
    {"typed text and Escape", "H", {"E", Finish::Escape}, ""},
    {"typed text and Cancel", "20", {"55", Finish::CancelButton}, ""},
    {"window closed", "H", {"E", Finish::Close}, ""},
};

TEST(QtInputDialogTest, ReturnsTheTextOnConfirmAndEmptyTextOtherwise) {
    QtToolkit toolkit;
    for (const DialogCase& c : Dialogs) {
        SCOPED_TRACE(c.description);
        DialogAnswerer answerer({c.answer});
        const std::string answer =
            toolkit.InputDialog("SIZIN ICIN UYGUN MU ? E/H <H>", "E/e=>Evet, Enter=>Hayir ",
                                c.defaultText, LeftTwips, TopTwips);
        EXPECT_EQ(answer, c.expected);
        // Each call must show exactly one dialog, and the default it showed must be the one passed
        // in.
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].defaultText, c.defaultText);
    }
}

TEST(QtInputDialogTest, ButtonsSpeakTheProgramsLanguage) {
    QtToolkit toolkit;
    QStringList buttonTexts;
    DialogAnswerer answerer({{KeepDefault, Finish::Enter, [&] {
                                  for (const char* name : {"ok", "cancel"}) {
                                      const auto* button = FindDialogButton(name);
                                      // A missing button records none, so the list comparison
                                      // shows which one is absent.
                                      buttonTexts << (button ? button->text() : "none");
                                  }
                              }}});
    toolkit.InputDialog("F SINIRI", "F SINIRI", "20", LeftTwips, TopTwips);
    EXPECT_EQ(buttonTexts, (QStringList{"TAMAM", "IPTAL"}));
}

TEST(QtInputDialogTest, TheFieldsContextMenuSpeaksTurkish) {
    QtToolkit toolkit;
    QStringList menuTexts;
    DialogAnswerer answerer(
        {{KeepDefault, Finish::Enter, [&] {
              auto* field = QApplication::activeModalWidget()->findChild<QLineEdit*>("answer");
              ASSERT_NE(field, nullptr);
              // createStandardContextMenu hands ownership of the new menu to the caller, so
              // unique_ptr deletes it when the callback ends.
              std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
              for (const QAction* action : menu->actions()) {
                  if (!action->isSeparator()) {
                      // Keeps the text before the tab, dropping the shortcut shown after it;
                      // separators are skipped.
                      menuTexts << action->text().section('\t', 0, 0);
                  }
              }
          }}});
    toolkit.InputDialog("F SINIRI", "F SINIRI", "20", LeftTwips, TopTwips);
    EXPECT_EQ(menuTexts.join(" | ").toStdString(),
              "&Geri al | &Yinele | Ke&s | &Kopyala | Ya&p\u0131\u015ft\u0131r | Sil | "
              "T\u00fcm\u00fcn\u00fc Se\u00e7");
}

TEST(QtInputDialogTest, ShowsPromptTitleAndDefaultAtItsScreenPlace) {
    struct PlaceCase {
        const char* prompt;
        const char* title;
        const char* defaultText;
        int leftTwips, topTwips;
    };
    const PlaceCase places[] = {
        {"BELIRLEDIGINIZ  F SINIRINI GIRIN", "F SINIRI", "20", LeftTwips, TopTwips},
        {"AA SINIRI ICIN BIR DEGER GIRIN", "AA", "0", 1440, 720},
        {"PROGRAM CALISMASI TAMAMLANDI.SONUCLAR  'C:\\NOTLAR\\SONUC.TXT'  DOSYASINA "
         "YAZILDI. BITIRMEK ICIN 'ENTER' TUSUNA BASINIZ.",
         "PROGRAM SONU", "", LeftTwips, TopTwips},
    };
    QtToolkit toolkit;
    // One Enter on the default for each place, in the same order as the calls below.
    std::vector<ScriptedAnswer> script(std::size(places), {KeepDefault, Finish::Enter});
    DialogAnswerer answerer(script);
    for (const PlaceCase& c : places) {
        toolkit.InputDialog(c.prompt, c.title, c.defaultText, c.leftTwips, c.topTwips);
    }

    ASSERT_EQ(answerer.Seen().size(), std::size(places));
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const PlaceCase& c = places[i];
        const SeenDialog& seen = answerer.Seen()[i];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(seen.prompt, c.prompt);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.defaultText, c.defaultText);
        // The dialog's position must be the given twips converted to pixels; the second case
        // places it at 1440 and 720 twips.
        EXPECT_EQ(seen.position, QPoint(ExpectedPixelsX(c.leftTwips), ExpectedPixelsY(c.topTwips)));
    }
}

TEST(QtInputDialogTest, DialogWithoutScriptedAnswerFailsTheTestAndIsCancelled) {
    QtToolkit toolkit;
    std::string answer = "unchanged";
    // DialogAnswerer must report the unanswered dialog as a non-fatal failure naming its prompt,
    // and the dialog must then be cancelled, so answer becomes empty.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogAnswerer answerer({});
            answer = toolkit.InputDialog("SIZIN ICIN UYGUN MU ? E/H <H>",
                                         "E/e=>Evet, Enter=>Hayir ", "H", LeftTwips, TopTwips);
        },
        "no scripted answer left for the dialog \"SIZIN ICIN UYGUN MU ? E/H <H>\"");
    EXPECT_EQ(answer, "");
}

TEST(QtInputDialogTest, UnusedScriptedAnswersFailTheTest) {
    // Both answers are still unused when the answerer is destroyed at the end of the block, and
    // the destruction must report their count.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogAnswerer answerer({{"E", Finish::Enter}, {KeepDefault, Finish::Escape}});
        },
        "2 scripted dialog answer(s) were not used");
}

}  // namespace
}  // namespace delkamo
