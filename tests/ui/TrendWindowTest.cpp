// The trend window opened from the Options menu, fed by the Measure page's poll.

#include "sim/LoadSignal.h"
#include "trend/QtTrendWindow.h"
#include "ui/PageState.h"
#include "ui/QtMainWindow.h"
#include "ui/support/UiHarness.h"

#include <QtTest>

using namespace zw;

class TrendWindowTest : public QObject {
    Q_OBJECT

private slots:
    void pointsAppearAndFollowTheLoad()
    {
        uitest::UiHarness h;
        QtTrendWindow trend(h.c.paths, &h.form.window());
        h.c.trend = &trend;
        h.start();
        h.click("BusScan1");
        h.showPage("functionp", MeasurePage);
        h.click("Trend1");
        QVERIFY(trend.isVisible());

        h.bus.device(0).setLoad(sim::LoadSignal::steady(50000));
        h.tick(30);
        QTRY_VERIFY(!trend.shown().empty());
        const double low = trend.shown().back().value;

        h.bus.device(0).setLoad(sim::LoadSignal::steady(150000));
        h.tick(30);
        QTRY_VERIFY(trend.shown().back().value > low);
        QVERIFY(trend.shown().size() >= 2);
    }
};

QTEST_MAIN(TrendWindowTest)
#include "TrendWindowTest.moc"
