#include "app/response_view.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "app/busy_estimate.h"
#include "plot/response_picture.h"
#include "response/filter_response.h"
#include "study/noise_floor.h"

namespace ventaric {

ResponseView::ResponseView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ResponseView"));
  setWindowTitle(QStringLiteral("Response"));
  plot_ = new ResponsePlot(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(plot_);
}

// A long filter's response takes a moment: it is computed beside the window.
void ResponseView::ShowResponse(const EstimateTrace& trace, double fs_mhz) {
  // A copy of the trimmed taps: the work beside the window must not depend on the trace.
  const std::vector<int64_t> coefs = trace.graph.coefs;
  if (coefs.empty()) {
    ShowNoEstimate(QStringLiteral("No response: every coefficient is 0."));
    return;
  }
  auto [curves, peak] = RunWithBusyCursor([&coefs] {
    const FilterResponse response(AsReals(coefs));
    return std::pair(ResponseCurvesOf(response, nullptr, 1.0), response.Peak());
  });
  caption_ = QStringLiteral("%1 taps, 0 dB at the largest gain; Fs %2 MHz")
                 .arg(coefs.size())
                 .arg(fs_mhz, 0, 'g', 10);
  ResponseChart chart{caption_.toStdString(), fs_mhz, std::move(curves), {}};
  chart.noise_floor_db = NoiseFloorDb(trace, peak);
  plot_->SetChart(std::move(chart));
}

void ResponseView::ShowNoEstimate(const QString& reason) {
  caption_ = reason;
  plot_->Clear(reason);
}

void ResponseView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace ventaric
