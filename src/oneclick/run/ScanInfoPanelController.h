#pragma once

#include "oneclick/run/ScanInfoPanelRules.h"
#include "scanning/action/ScanInfoPanel.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QLabel;

namespace oneclick::run {

// The small floating panel that shows, while a PDF task scans, what it
// scans and where it saves. One exists in the program.
class ScanInfoPanelController final : public scanning::action::ScanInfoPanel {
public:
    ScanInfoPanelController();
    ~ScanInfoPanelController() override;

    // The program's panel, or none before it was made.
    static ScanInfoPanelController* getCurrentObject();

    void setCustomRect(const platform::Rect& rect, int filter) override;
    void setInfo(int sheetType, int scanResolution, int scanSize, int saveType, const QString& saveName,
        const QString& saveFolder) override;
    void open() override;
    void close() override;
    void orderOut() override;
    void orderFront() override;

    bool isVisible() const;
    QWidget* window() const { return m_window.get(); }
    const ScanInfoRows& rows() const { return m_rows; }

private:
    void layOut();

    std::unique_ptr<QWidget> m_window;
    std::array<QLabel*, kRowCount> m_titles {};
    std::array<QLabel*, kRowCount> m_values {};
    ScanInfoRows m_rows;
    std::optional<platform::Rect> _customRect;
    int _customFilter = 0;
};

} // namespace oneclick::run
