#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace core {

// Shows `sheet` as a sheet on `window` (window-modal, without blocking the
// caller), or application-modal when there is no window. EndSheet calls the
// `didEnd` handler, which closes the sheet; without a handler EndSheet
// closes it. The sheet is given back its own lifetime when it ends, so a
// shared panel never dies with the window it was hung on.
void BeginSheet(QDialog* sheet, QWidget* window, std::function<void()> didEnd = {});
void EndSheet(QDialog* sheet);
// The widget is a sheet begun and not yet ended.
bool IsOpenSheet(const QWidget* widget);

} // namespace core
