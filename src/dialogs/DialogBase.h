#pragma once

#include "core/settings/MFPGlobal.h"
#include "dialogs/DialogHost.h"

#include <QObject>
#include <memory>

namespace dialogs {

// A dialog's logic: one object for the life of the program, registered in
// its slot of the state record while it lives (when it has one), whose panel
// is made on first use.
class DialogBase : public QObject {
public:
    using Slot = QObject* core::MFPGlobal::*;

    explicit DialogBase(Slot slot, QObject* parent = nullptr)
        : QObject(parent)
        , m_slot(slot)
    {
        if (m_slot)
            core::gMFPGlobal.*m_slot = this;
    }
    // A dialog handed to its users rather than registered.
    explicit DialogBase(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~DialogBase() override
    {
        if (m_slot && core::gMFPGlobal.*m_slot == this)
            core::gMFPGlobal.*m_slot = nullptr;
    }

    // The dialog registered in `slot`, or null.
    template <class Dialog> static Dialog* sharedIn(Slot slot) { return static_cast<Dialog*>(core::gMFPGlobal.*slot); }

    // Tests install a host that plays the user before the panel is made.
    void setHost(std::unique_ptr<DialogHost> host) { m_host = std::move(host); }
    DialogHost& host()
    {
        if (!m_host)
            m_host = makePanel();
        return *m_host;
    }
    // The panel, when it exists (alerts are shown over it).
    QWidget* panel() const { return m_host ? m_host->window() : nullptr; }

    // The open panel for one folder, starting in `folder`. A chosen folder
    // that passes its check replaces `folder` (links resolved): true.
    bool chooseFolder(QString& folder);

protected:
    virtual std::unique_ptr<DialogHost> makePanel() = 0;
    void refresh()
    {
        if (m_host)
            m_host->refresh();
    }

private:
    Slot m_slot = nullptr;
    std::unique_ptr<DialogHost> m_host;
};

// The JPEG quality and PDF options a save or mail dialog carries: preset by
// its caller, changed through the two option dialogs, read back by getters.
struct DetailOptions {
    int mJPEGQuality = 1; // JPEGQualityLevel
    int mPDFQuality = 0; // PDFCompressType
    int mPDFCorrection = 0; // PDFCorrectionBits
    char mPDFQualityAvailable = 1;
    char _detailSettingAvailable = 1;

    void mSetDetailSettingParam(int jpegQuality, int pdfQuality, int pdfCorrection, char pdfQualityAvailable)
    {
        mJPEGQuality = jpegQuality;
        mPDFQuality = pdfQuality;
        mPDFCorrection = pdfCorrection;
        mPDFQualityAvailable = pdfQualityAvailable;
    }
    void mSetDetailSettingAvailable(char available) { _detailSettingAvailable = available; }
    char mDetailSettingAvailable() const { return _detailSettingAvailable; }

    int mGetJPEGQuality() const { return mJPEGQuality; }
    int mGetPDFQuality() const { return mPDFQuality; }
    int mGetPDFCorrection() const { return mPDFCorrection; }
    char mGetPDFQualityAvailable() const { return mPDFQualityAvailable; }

    // The PDF options dialog over `panel` on these values and the searchable
    // flag and region code; only OK takes its answers.
    void runPDFOptions(QWidget* panel, char& searchable, int& regCode);
    // The JPEG quality dialog over `panel`; only OK takes its level.
    void runJPEGQuality(QWidget* panel);
};

} // namespace dialogs
