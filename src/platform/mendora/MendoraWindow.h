#pragma once

#include "platform/mendora/MDAPI.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform::mendora {

// Our correction engine's window: the run's pictures in a list, a preview of
// the chosen one (auto levels applied when ticked), Save Copy, which hands
// the corrected picture back beside the original, and End. Everything it
// knows of the pictures comes through the callback table. The close box
// acts as End; the window deletes itself when closed.
class MendoraWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewWidth = 480;
    static constexpr int kPreviewHeight = 360;

    MendoraWindow(const MDAPIFuncList* table, const int32_t rect[4], QWidget* parent = nullptr);
    ~MendoraWindow() override;

    QListWidget* pictureList() const { return m_list; }
    QLabel* preview() const { return m_preview; }
    QCheckBox* autoLevelsBox() const { return m_autoLevels; }
    QComboBox* formatBox() const { return m_format; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* endButton() const { return m_end; }
    QLabel* statusLabel() const { return m_status; }
    // The preview as last drawn (null when the picture could not be read).
    const QImage& previewImage() const { return m_previewImage; }

    // Saves the chosen picture's corrected copy; true when the program took it.
    bool saveCopy();
    // Remembers the window's place and ends the run.
    void end();

    // Escape acts as End too.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList();
    void showPreview();
    // The picture n at the size asked (0 × 0: full size) as 24-bit RGB rows,
    // auto levels applied when ticked; null when the program gives none.
    QImage fetch(std::int32_t n, std::uint32_t width, std::uint32_t height);

    const MDAPIFuncList* m_table;
    QListWidget* m_list = nullptr;
    QLabel* m_preview = nullptr;
    QCheckBox* m_autoLevels = nullptr;
    QComboBox* m_format = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_end = nullptr;
    QLabel* m_status = nullptr;
    QImage m_previewImage;
    bool m_ended = false;
};

} // namespace platform::mendora
