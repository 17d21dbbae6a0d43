#include "qt/InputDialogWindow.h"

#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

#include "qt/EndRunQuestion.h"
#include "qt/TwipsConversion.h"

namespace delkamo {

namespace {

// Long prompts wrap at this width instead of stretching the dialog.
constexpr int PromptWidthTwips = 4800;

QLabel* PromptLabel(const QString& prompt, QWidget* parent) {
    auto* label = new QLabel(prompt, parent);
    label->setObjectName(QStringLiteral("prompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(LayoutToPixels(PromptWidthTwips, 0).x());
    return label;
}

// The width at which the first line that the prompt's wrap would break inside a word
// holds that word whole; the given width where every line breaks at a space.
int WidthKeepingWordsWhole(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int needed = width;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const qsizetype end = line.textStart() + line.textLength();
        if (end < text.size() && text[end - 1] != QLatin1Char(' ')) {
            const qsizetype space = text.indexOf(QLatin1Char(' '), end);
            const QString whole =
                text.mid(line.textStart(), (space < 0 ? text.size() : space) - line.textStart());
            needed = qCeil(QFontMetricsF(font).horizontalAdvance(whole)) + 1;
            break;
        }
    }
    layout.endLayout();
    return needed;
}

// A shrunk font is not narrower in proportion to its size, so that a prompt that wraps
// at a space at 100 % may wrap inside a word (E/H) in a shrunk dialog: there the
// prompt widens until it wraps only at spaces.
void WrapOnlyAtSpaces(QLabel& prompt, QLayout& layout) {
    for (;;) {
        layout.activate();
        const int width = prompt.contentsRect().width();
        const int needed = WidthKeepingWordsWhole(prompt.text(), prompt.font(), width);
        if (needed <= width) return;
        prompt.setMinimumWidth(needed + prompt.width() - width);
    }
}

QLineEdit* AnswerField(const QString& prompt, const QString& defaultText, QWidget* parent) {
    auto* field = new QLineEdit(defaultText, parent);
    field->setObjectName(QStringLiteral("answer"));
    field->setAccessibleName(prompt);
    field->selectAll();
    return field;
}

// Plain buttons with the roles of OK and Cancel: the standard buttons would look up
// icons in the icon theme (the costliest step of the first dialog) only to lose them.
QDialogButtonBox* Buttons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("TAMAM"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("IPTAL"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

InputDialogWindow::InputDialogWindow(const QString& prompt, const QString& title,
                                     const QString& defaultText)
    : answer_(AnswerField(prompt, defaultText, this)) {
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(title);
    if (LayoutScale() < 1) {
        setFont(ScaledToLayout(font()));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QLabel* promptLabel = PromptLabel(prompt, this);
    layout->addWidget(promptLabel);
    layout->addWidget(answer_);
    layout->addWidget(Buttons(this));
    if (LayoutScale() < 1) {
        WrapOnlyAtSpaces(*promptLabel, *layout);
    }
    answer_->setFocus();
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &InputDialogWindow::AskToEndRun);
}

void InputDialogWindow::AskToEndRun() {
    if (asking_) return;
    asking_ = true;
    const bool end = ConfirmEndOfRun(this);
    asking_ = false;
    if (end) {
        endedByUser_ = true;
        reject();
    }
}

QString InputDialogWindow::Answer() const {
    return result() == QDialog::Accepted ? answer_->text() : QString();
}

}  // namespace delkamo
