#include "app/structure_view.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ventaric {

StructureView::StructureView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("StructureView"));
  setWindowTitle(QStringLiteral("Structure"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("StructureText"));
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(text_);
  resize(760, 560);
}

void StructureView::ShowReport(const QString& text) {
  if (text == text_->toPlainText()) return;
  const int scrolled = text_->verticalScrollBar()->value();
  text_->setPlainText(text);
  text_->verticalScrollBar()->setValue(scrolled);
}

void StructureView::ShowNoEstimate(const QString& reason) { ShowReport(reason); }

}  // namespace ventaric
