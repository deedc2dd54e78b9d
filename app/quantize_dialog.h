#pragma once

#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <optional>
#include <string>

#include "coefs/coef_items.h"

namespace ventaric {

/// Asks for the word length that pasted real coefficients are quantized to, as --quantize
/// does: the largest magnitude becomes 2^(bits - 1) - 1. Shows the scale the chosen length
/// gives, or why the list cannot be scaled.
class QuantizeDialog : public QDialog {
 public:
  QuantizeDialog(CoefItems items, QWidget* parent);

  /// The quantized list in the field syntax, once accepted.
  const std::optional<std::string>& List() const { return list_; }

 private:
  void Requantize();

  CoefItems items_;
  QSpinBox* bits_;
  QLabel* scale_;
  QPushButton* ok_ = nullptr;
  std::optional<std::string> list_;
};

/// The quantized list of the pasted real coefficients, or nullopt when the user cancels.
std::optional<std::string> AskQuantizedList(const CoefItems& items, QWidget* parent);

}  // namespace ventaric
