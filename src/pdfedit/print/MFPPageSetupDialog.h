#pragma once

#include <QDialog>
#include <QPageLayout>
#include <optional>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace pdfedit {

// Page setup: paper size, orientation and a scale in percent that enlarges
// or reduces every printed picture around its centre.
class MFPPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    MFPPageSetupDialog(const QList<QPageSize>& sizes, QWidget* parent = nullptr);

    void setValues(const QPageLayout& layout, std::optional<double> scalingFactor);
    // The layout with the chosen paper and orientation, margins kept.
    QPageLayout pageLayout(const QPageLayout& from) const;
    double scalingFactor() const;
    QSpinBox& scaleField() const { return *m_scale; }

private:
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QSpinBox* m_scale;
};

} // namespace pdfedit
