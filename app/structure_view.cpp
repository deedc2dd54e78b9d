#include "app/structure_view.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QScrollBar>
#include <QVBoxLayout>

#include "netlist/build_netlist.h"
#include "netlist/netlist_error.h"
#include "netlist/verilog_writer.h"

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
  export_ = new QPushButton(QStringLiteral("Export Verilog…"), this);
  export_->setObjectName(QStringLiteral("ExportVerilog"));
  export_->setEnabled(false);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("ExportMessage"));
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* bar = new QHBoxLayout;
  bar->addWidget(export_);
  bar->addWidget(message_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(text_);
  layout->addLayout(bar);
  resize(760, 560);
  path_dialog_ = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Export Verilog"),
                                        QStringLiteral("fir.v"),
                                        QStringLiteral("Verilog (*.v);;All files (*)"));
  };
  connect(export_, &QPushButton::clicked, this, &StructureView::ExportVerilog);
}

void StructureView::ShowReport(const QString& text, const EstimateTrace& trace) {
  trace_ = trace;
  export_->setEnabled(true);
  ShowText(text);
}

void StructureView::ShowNoEstimate(const QString& reason) {
  trace_.reset();
  export_->setEnabled(false);
  ShowText(reason);
}

void StructureView::ShowText(const QString& text) {
  if (text == text_->toPlainText()) return;
  const int scrolled = text_->verticalScrollBar()->value();
  text_->setPlainText(text);
  text_->verticalScrollBar()->setValue(scrolled);
}

void StructureView::ExportVerilog() {
  const QString path = path_dialog_();
  if (!path.isEmpty()) ExportVerilogTo(path);
}

void StructureView::ExportVerilogTo(const QString& path) {
  if (!trace_) return;
  std::string verilog;
  try {
    verilog = VerilogFile(BuildNetlist(*trace_));
  } catch (const NetlistTooWide& e) {
    message_->setText(QStringLiteral("Not exported: %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(verilog.data(), static_cast<qint64>(verilog.size())) !=
          static_cast<qint64>(verilog.size()) ||
      !file.commit()) {
    message_->setText(QStringLiteral("Not exported: %1: %2").arg(path, file.errorString()));
    return;
  }
  message_->setText(QStringLiteral("Verilog written to %1").arg(path));
}

}  // namespace ventaric
