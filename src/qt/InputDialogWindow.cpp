#include "qt/InputDialogWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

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
    layout->addWidget(PromptLabel(prompt, this));
    layout->addWidget(answer_);
    layout->addWidget(Buttons(this));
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
