#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>

namespace ventaric {

/// Turns what is pasted into the coefficient box (Ctrl+V, Shift+Insert or the context menu)
/// into the list syntax when it is a column of numbers, numbers apart by blanks, or a bracketed
/// list; a list of real numbers is pasted quantized, at a word length the user chooses. Any
/// other paste reaches the box unchanged, and typed text is left alone. Owned by the box.
class CoefPaste : public QObject {
  Q_OBJECT

 public:
  explicit CoefPaste(QLineEdit* box);

 signals:
  /// A paste changed the box's text; `fault` says why the box cannot read it, in the command
  /// line's words (see PasteFault), and is empty when it can.
  void Pasted(const QString& fault);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Pastes the clipboard's text, converted where it can be, and reports a change.
  void Paste();
  /// Inserts the clipboard's text `pasted` converted (nothing when the user cancels quantizing
  /// it); false, inserting nothing, when there is nothing to convert.
  bool PasteConverted(const std::string& pasted);
  void ShowMenu(const QPoint& global_position);

  QLineEdit* box_;
};

}  // namespace ventaric
