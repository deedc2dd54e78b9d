#include <QAction>
#include <QTest>
#include <cmath>

#include "app/response_view.h"
#include "window_fixture.h"

namespace ventaric {
namespace {

using WindowResponseTest = WindowTest;

ResponseView* View(const TMain& window) {
  return window.findChild<ResponseView*>(QStringLiteral("ResponseView"));
}

TEST_F(WindowResponseTest, F3OpensTheResponseOfTheCurrentCoefficientsAndFollowsThem) {
  Open();
  auto* action = window_->findChild<QAction*>(QStringLiteral("ResponseAction"));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_TRUE(window_->actions().contains(action));  // in the context menu too
  QTest::keyClick(Box("CoefInp"), Qt::Key_F3);
  ResponseView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
  EXPECT_EQ(view->caption(), QStringLiteral("11 taps, 0 dB at the largest gain; Fs 10 MHz"));
  TypeAndLeave("FsInp", "48");
  EXPECT_EQ(view->caption(), QStringLiteral("11 taps, 0 dB at the largest gain; Fs 48 MHz"));
  TypeAndLeave("CoefInp", "1,1,1,1");
  EXPECT_EQ(view->caption(), QStringLiteral("4 taps, 0 dB at the largest gain; Fs 48 MHz"));
  TypeAndLeave("DecInp", "0");
  EXPECT_TRUE(view->caption().startsWith(QStringLiteral("No response")));
  TypeAndLeave("DecInp", "1");
  TypeAndLeave("CoefInp", "0,0");
  EXPECT_EQ(view->caption(), QStringLiteral("No response: every coefficient is 0."));
  if (const QByteArray shot = qgetenv("VENTARIC_RESPONSE_SHOT"); !shot.isEmpty()) {
    TypeAndLeave("CoefInp", "-32,0,223,0,-897,0,4034,6656*");
    view->grab().save(QString::fromLocal8Bit(shot));
  }
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

// The curve is placed by grid index and the ticks as fractions of fs/2, so that even the largest
// and the smallest double draw the whole curve under a whole axis.
TEST_F(WindowResponseTest, AnySampleRateDrawsTheWholeCurveAndAxis) {
  struct Row {
    QString fs;
    QString label;
  };
  const Row rows[] = {
      {"10", "Frequency (MHz)"},
      {"1e305", "Frequency (\u00D710\u00B3\u2070\u00B3 MHz)"},
      {"1.7976931348623157e308", "Frequency (\u00D710\u00B3\u2070\u2076 MHz)"},
      {"4.9e-324", "Frequency (\u00D710\u207B\u00B3\u00B2\u2074 MHz)"},
  };
  Open();
  QTest::keyClick(Box("CoefInp"), Qt::Key_F3);
  ResponseView* view = View(*window_);
  ASSERT_NE(view, nullptr);
  auto* plot = view->findChild<ResponsePlot*>(QStringLiteral("ResponsePlot"));
  ASSERT_NE(plot, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fs.toStdString());
    TypeAndLeave("FsInp", row.fs);
    const QString fs_text = QString::number(row.fs.toDouble(), 'g', 10);
    const QString caption_end = QStringLiteral("Fs %1 MHz").arg(fs_text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->caption().endsWith(caption_end); }, 2000))
        << view->caption().toStdString();
    const ResponseLayout layout = plot->Layout();
    EXPECT_EQ(layout.frequency_label, row.label);
    const QRectF curve = layout.curve.boundingRect();
    EXPECT_DOUBLE_EQ(curve.left(), layout.area.left());
    EXPECT_DOUBLE_EQ(curve.right(), layout.area.right());
    ASSERT_GE(layout.tick_xs.size(), 4U);
    EXPECT_DOUBLE_EQ(layout.tick_xs.front(), layout.area.left());
    EXPECT_GT(layout.tick_xs.back(), layout.area.left() + layout.area.width() / 2);
    for (size_t k = 1; k < layout.tick_xs.size(); ++k) {
      EXPECT_GT(layout.tick_xs[k], layout.tick_xs[k - 1]);
      EXPECT_LE(layout.tick_xs[k], layout.area.right());
    }
  }
}

}  // namespace
}  // namespace ventaric
