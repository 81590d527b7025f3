#pragma once

#include <QAbstractSpinBox>

/// A number field with up and down buttons. Unlike QSpinBox it lets anything be typed or pasted,
/// and makes sense of the text only when the value is read.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue MEMBER MinValue)
    Q_PROPERTY(int MaxValue MEMBER MaxValue)

public:
    explicit TSpinEdit(QWidget* Parent = nullptr);

    /// The nearest allowed value; text that is no whole number counts as 0.
    int Value() const;
    void SetValue(int Number);

    void stepBy(int Steps) override;

signals:
    void Changed();

private:
    StepEnabled stepEnabled() const override;

    int MinValue = 0;
    int MaxValue = 0;
};
