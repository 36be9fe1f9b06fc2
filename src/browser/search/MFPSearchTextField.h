#pragma once

#include <QLineEdit>
#include <functional>

namespace browser {

inline constexpr int kSearchTextLimit = 255;

// `text` cut to at most `limit` UTF-16 units without splitting a character.
QString LimitSearchText(const QString& text, int limit = kSearchTextLimit);

// A text field that keeps its text at most 255 characters long (one beep
// when it cuts) and turns the release of Return, once editing has ended,
// into a search request: the detail-search notification or the easy-search
// one, with the field as object.
class MFPSearchTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit MFPSearchTextField(QWidget* parent = nullptr);

    void setDetailSearch(bool detail) { m_isDetailSearch = detail; }
    bool isDetailSearch() const { return m_isDetailSearch; }
    // Cuts the text to the limit, beeping when it cuts.
    void checkString();
    bool isEditingText() const { return m_isEditText; }
    // Tests listen for the beep here; the default rings the system bell.
    void setBeeper(std::function<void()> beep) { m_beep = std::move(beep); }

Q_SIGNALS:
    void editingBegan();
    void editingEnded();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void textDidChange();
    void textDidEndEditing();

    bool m_isEditText = false;
    bool m_isDetailSearch = false;
    std::function<void()> m_beep;
};

} // namespace browser
