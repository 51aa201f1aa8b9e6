#pragma once

#include "files/Paths.h"
#include "trend/DataFilePlot.h"
#include "trend/TrendRing.h"
#include "trend/TrendSink.h"
#include "trend/ValueAxis.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;

namespace zw {

// The trend window: the values the Measure page showed over the last 1, 5 or 30 minutes, or the
// records of a data file, as a chart with the unit on the value axis and lines at the maximum and
// minimum shown. It repaints from a timer at most five times a second, less often when the trace
// would move by less than a pixel, and only when new values came: a fast poll costs drawing time
// only as often as the eye can follow. A main window of its own, so that a screen reader announces it
// as a window with its title.
class QtTrendWindow : public QMainWindow, public TrendSink {
    Q_OBJECT

public:
    QtTrendWindow(const Paths& paths, QWidget* parent);

    void measured(const TrendSample& sample, std::string_view unit) override;
    void open() override;
    void showTexts(const TranslationTable& table, int column) override;

    // What the chart shows now, as the CSV export writes it.
    const std::vector<TrendSample>& shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void draw(std::int64_t fromMs, std::int64_t toMs, std::int64_t originMs);
    void fitValueAxis(const TrendRange& range);
    void showValueAxis(const ValueAxis& axis);
    void openDataFile();
    void showLive();
    void placeBesidePanel();
    void exportCsv();
    void exportPng();
    std::string dataFolder() const;
    QString pickSaveFile(const QString& title, const std::string& filter, const std::string& suffix);
    void showTitle();

    const Paths& paths_;
    TrendRing ring_;
    std::string liveUnit_;
    bool fresh_ = false;  // values came since the last repaint
    bool placed_ = false; // put beside the panel once; after that where the operator leaves it
    ValueAxis axis_;
    std::optional<DataFilePlot> file_;
    std::vector<TrendSample> shown_;
    // What the last picture spans: from, to and the time axis's origin in ms.
    std::array<std::int64_t, 3> drawn_{};
    QString filePath_;

    // The texts in the window's language.
    QString title_;
    QString timeAxis_;
    QString fileTimeAxis_;
    QString noValues_;
    QString damaged_;

    QChart* chart_;
    QChartView* view_;
    QLineSeries* net_;
    QLineSeries* gross_;
    QLineSeries* max_;
    QLineSeries* min_;
    QValueAxis* time_;
    QValueAxis* value_;
    QComboBox* span_;
    QPushButton* pause_;
    QPushButton* live_;
    QLabel* info_;
    QPushButton* openFile_;
    QPushButton* exportCsv_;
    QPushButton* exportPng_;
    QTimer repaintTimer_;
};

} // namespace zw
