/*
 * Replaces everything around a scanning mode with functions that a test sets one by one.
 * ScanModeAnswers holds these functions, and ScanModeStandIn implements the neighbour interfaces
 * by passing each call on to the matching one. A test fills in the answers, hands neighbours() to
 * the controller it builds, and calls attach if it also wants the controller's signals. The
 * functions are looked up at each call, so a test can change an answer while the controller is in
 * use.
 */
#pragma once

#include "../media/MediaModeStandIn.h"
#include "scanning/modes/ScanModeNeighbours.h"
#include "scanning/modes/mfpPicViewControlScan.h"

#include <QDateTime>
#include <QObject>
#include <functional>

namespace scanning::modes {

// What a test answers for the scanning modes' neighbours, case by case: an
// unset answer is "no" (or none), an unset call or report is dropped.
struct ScanModeAnswers {
    // The idle clock (1/60 s); the system's when unset.
    std::function<std::int64_t()> ticks;
    // The record comes by reference, so the function can fill it in and return true. When unset,
    // the result is false and the record is left untouched.
    std::function<bool(int mode, core::ScanPref& pref)> loadScanPref;
    std::function<void(int mode, const core::ScanPref& pref)> storeScanPref;
    std::function<QString(int mode)> driverName;
    std::function<void()> clearScanFolder;
    std::function<void(bool)> setEnableAllScanButtons;
    std::function<void(bool)> setEnableClearButton;
    std::function<void()> resetPopup;
    std::function<void(const QString& key, const QString& image)> addPopupItem;
    std::function<void(int)> selectPopup;
    std::function<void(const QString& size, const QString& resolution)> setScanInfo;
    std::function<bool()> isOpenDriver;
    std::function<int()> stripCount;
    // Gets the insert position exactly as the controller passed it, so a test can check the page
    // order of the strip.
    std::function<void(const QString& path, const QImage& thumbnail, int insertAt)> addToStrip;
    std::function<void(const QString& path)> removeFromStrip;
    std::function<void()> clearStrip;
    std::function<QString()> stripSelectedPath;
    std::function<void(const QString& path)> openStripDetail;
    // May change the settings through the reference, as a user would in the dialog. The returned
    // number goes back to the controller unchanged, and it is 0 when unset.
    std::function<int(int mode, core::ScanPref& pref, bool hasImage)> scanSettingDialog;
    // Unset means false, so a test that needs the other course has to answer true itself. The same
    // holds for okCancelAlert and duplexGuide.
    std::function<bool(const QString& message, const QString& ok, const QString& cancel)> messageDialog;
    std::function<bool(int feederDirection, int bindDirection)> duplexGuide;
    std::function<void(int level, const QString& key)> alert;
    std::function<bool(int level, const QString& key)> okCancelAlert;
    std::function<void(const QString& message)> correctSheetBegin;
    std::function<void()> correctSheetEnd;
    // Receives the film controller when it asks for its actions to be installed, which gives a
    // test access to it. The book counterpart has no such function.
    std::function<void(mfpPicViewControl_FILM* film)> installFilmScanPanel;
    // The controllers' reports, heard through ScanModeStandIn::attach.
    std::function<void(bool)> setEnableTaskArea;
    std::function<void(bool)> footerButtonBusy;
    std::function<void(bool)> setAcceptsLeftMouse;
    std::function<void(const QString&)> setGuideText;
};

// The neighbours a test hands to a scanning mode, answering from `answers`.
class ScanModeStandIn final : public ScanModeStore,
                              public ScanPanel,
                              public ScanPageStrip,
                              public ScanModeDialogs,
                              public ScanModeClock {
public:
    explicit ScanModeStandIn(ScanModeAnswers& answers)
        : a(answers)
    {
    }

    // The image list as the grid reads it, answering from `media`.
    media::MediaModeAnswers media;

    // Five of the six neighbours are this one object in its different roles, and the fifth in the
    // list is the separate image list. The order must match the members of ScanModeNeighbours.
    ScanModeNeighbours neighbours() { return {*this, *this, *this, *this, m_imageList, *this}; }

    // Hears `controller`'s reports.
    void attach(mfpPicViewControlScan& controller)
    {
        QObject::connect(&controller, &mfpPicViewControlScan::taskAreaEnabled,
            [this](bool enable, bool) { call(a.setEnableTaskArea, enable); });
        QObject::connect(&controller, &mfpPicViewControlScan::acceptsLeftMouseChanged,
            [this](bool accepts) { call(a.setAcceptsLeftMouse, accepts); });
        QObject::connect(&controller, &mfpPicViewControlScan::guideTextChanged,
            [this](const QString& text) { call(a.setGuideText, text); });
        QObject::connect(
            &controller, &mfpPicViewControlScan::runBusyChanged, [this](bool busy) { call(a.footerButtonBusy, busy); });
    }

    // The function is tested before it is called because calling an empty std::function throws.
    // Methods that return a value do this themselves, while those without a result go through
    // call().
    bool loadScanPref(int mode, core::ScanPref& pref) override { return a.loadScanPref && a.loadScanPref(mode, pref); }
    void storeScanPref(int mode, const core::ScanPref& pref) override { call(a.storeScanPref, mode, pref); }
    QString driverName(int mode) override { return a.driverName ? a.driverName(mode) : QString(); }
    void clearScanFolder() override { call(a.clearScanFolder); }
    // Deliberately empty: a request to install the book actions leaves no trace in the answers.
    void installBookActions(mfpPicViewControl_BOOK&) override { }
    void installFilmActions(mfpPicViewControl_FILM& film) override { call(a.installFilmScanPanel, &film); }
    void setEnableAllButtons(bool enable) override { call(a.setEnableAllScanButtons, enable); }
    void setEnableClearButton(bool enable) override { call(a.setEnableClearButton, enable); }
    void resetPopup() override { call(a.resetPopup); }
    void addPopupItem(const QString& key, const QString& image) override { call(a.addPopupItem, key, image); }
    void selectPopup(int index) override { call(a.selectPopup, index); }
    void setScanInfo(const QString& size, const QString& resolution) override { call(a.setScanInfo, size, resolution); }
    bool isOpenDriver() override { return a.isOpenDriver && a.isOpenDriver(); }
    int count() override { return a.stripCount ? a.stripCount() : 0; }
    void add(const QString& path, const QImage& thumbnail, int insertAt) override
    {
        call(a.addToStrip, path, thumbnail, insertAt);
    }
    void remove(const QString& path) override { call(a.removeFromStrip, path); }
    void clear() override { call(a.clearStrip); }
    QString selectedPath() override { return a.stripSelectedPath ? a.stripSelectedPath() : QString(); }
    void openDetail(const QString& path) override { call(a.openStripDetail, path); }
    int scanSettingDialog(int mode, core::ScanPref& pref, bool hasImage) override
    {
        return a.scanSettingDialog ? a.scanSettingDialog(mode, pref, hasImage) : 0;
    }
    bool messageDialog(const QString& message, const QString& ok, const QString& cancel) override
    {
        return a.messageDialog && a.messageDialog(message, ok, cancel);
    }
    bool duplexGuide(int feederDirection, int bindDirection) override
    {
        return a.duplexGuide && a.duplexGuide(feederDirection, bindDirection);
    }
    void alert(int level, const QString& key) override { call(a.alert, level, key); }
    bool okCancelAlert(int level, const QString& key) override
    {
        return a.okCancelAlert && a.okCancelAlert(level, key);
    }
    void correctSheetBegin(const QString& message) override { call(a.correctSheetBegin, message); }
    void correctSheetEnd() override { call(a.correctSheetEnd); }
    // Multiplies before dividing to keep fractions of a second: 500 ms gives 500 * 60 / 1000 = 30
    // ticks, while dividing first would give 0. A test that sets its own clock can let time pass
    // without waiting.
    std::int64_t ticks() override { return a.ticks ? a.ticks() : QDateTime::currentMSecsSinceEpoch() * 60 / 1000; }

private:
    // Passes the arguments on if the function is set and otherwise does nothing, which is how an
    // unset call gets dropped.
    template <typename F, typename... A> static void call(const F& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }

    ScanModeAnswers& a;
    // Built from media, which has to stay declared above it because members are initialised in the
    // order of their declaration.
    media::MediaModeStandIn m_imageList {media};
};

} // namespace scanning::modes
