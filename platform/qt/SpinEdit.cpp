/*
 * Leaves the text as it was typed and works out the number at each reading; a step reads, adds and
 * writes the clamped sum back.
 */
#include "SpinEdit.h"

#include "Text.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(QWidget* Parent) : QAbstractSpinBox(Parent)
{
    lineEdit()->setText("0");
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Changed);
}

int TSpinEdit::Value() const
{
    // Digits beyond int64_t arrive as its limit, so clamping still gives the nearest bound.
    const int64_t Typed = ParseWholeNumber(Trim(text().toStdString())).value_or(0);
    return static_cast<int>(std::clamp<int64_t>(Typed, MinValue, MaxValue));
}

void TSpinEdit::SetValue(int Number)
{
    lineEdit()->setText(QString::number(std::clamp(Number, MinValue, MaxValue)));
}

void TSpinEdit::stepBy(int Steps)
{
    SetValue(Value() + Steps);
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
