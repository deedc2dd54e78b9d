/*
 * Takes over pasting in the coefficient box through an event filter. The paste keys and the
 * context menu's paste action both end in Paste, which lets PasteConverted insert a converted list
 * and otherwise falls back to the box's own paste. A changed text is then checked and announced
 * through Pasted.
 */
#include "app/coef_paste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <memory>
#include <optional>
#include <string>

#include "app/quantize_dialog.h"
#include "coefs/paste_fault.h"
#include "coefs/real_list.h"
#include "syntax/pasted_list.h"

namespace ventaric {

CoefPaste::CoefPaste(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

bool CoefPaste::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || box_->isReadOnly()) return false;
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    Paste();
    // Returning true stops the event here; the box would otherwise paste a second time.
    return true;
  }
  if (event->type() == QEvent::ContextMenu) {
    ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return false;
}

void CoefPaste::Paste() {
  const QString before = box_->text();
  const std::string pasted = QGuiApplication::clipboard()->text().toStdString();
  if (!PasteConverted(pasted)) box_->paste();
  // A cancelled dialog, or a paste that leaves the same text, emits nothing.
  if (box_->text() == before) return;
  const std::optional<std::string> fault = PasteFault(pasted, box_->text().toStdString());
  emit Pasted(fault ? QString::fromStdString(*fault) : QString());
}

bool CoefPaste::PasteConverted(const std::string& pasted) {
  const std::string list = PastedCoefList(pasted);
  if (const std::optional<CoefItems> reals = RealListItems(list)) {
    if (const std::optional<std::string> quantized = AskQuantizedList(*reals, box_->window())) {
      box_->insert(QString::fromStdString(*quantized));
    }
    // This is true even after a cancel, so that Paste does not insert the raw text instead.
    return true;
  }
  if (list == pasted) return false;
  box_->insert(QString::fromStdString(list));
  return true;
}

// The box's own menu, with its paste action converting too.
void CoefPaste::ShowMenu(const QPoint& global_position) {
  const std::unique_ptr<QMenu> menu(box_->createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste")) continue;
    // The action's own paste connection goes first, or one click would paste twice.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, box_, [this] { Paste(); });
  }
  menu->exec(global_position);
}

}  // namespace ventaric
