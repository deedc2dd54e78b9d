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

}  // namespace
}  // namespace ventaric
