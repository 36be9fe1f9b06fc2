#pragma once

#include <QComboBox>
#include <QLabel>

namespace uikit {

// An editable combo box whose typing does not announce text changes: the
// text is written back as typed and no editTextChanged() reaches its users.
class MFPComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit MFPComboBox(QWidget* parent = nullptr);
};

// A text field whose centred text shrinks to fit its width (less 3 points),
// starting from the system font size.
class MFPFitStringTextField : public QLabel {
    Q_OBJECT
public:
    explicit MFPFitStringTextField(QWidget* parent = nullptr);
    // Sets the fitted font and centres the text.
    void adjustString();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace uikit
