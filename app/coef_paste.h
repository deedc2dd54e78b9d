#pragma once

#include <QLineEdit>
#include <QObject>

namespace ventaric {

/// Turns what is pasted into the coefficient box (Ctrl+V, Shift+Insert or the context menu)
/// into the list syntax when it is a column of numbers, numbers apart by blanks, or a bracketed
/// list; a list of real numbers is pasted quantized, at a word length the user chooses. Any
/// other paste, and typed text, reach the box unchanged. Owned by the box.
class CoefPaste : public QObject {
 public:
  explicit CoefPaste(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Inserts the clipboard's text converted (nothing when the user cancels quantizing it);
  /// false, inserting nothing, when there is nothing to convert.
  bool PasteConverted();
  void ShowMenu(const QPoint& global_position);

  QLineEdit* box_;
};

}  // namespace ventaric
