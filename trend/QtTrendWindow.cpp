#include "trend/QtTrendWindow.h"

#include "files/SaveFile.h"
#include "params/NumberText.h"
#include "trend/BesidePlacement.h"
#include "trend/TrendCsv.h"
#include "ui/QtDialogs.h"
#include "ui/TableTexts.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace zw {

namespace {

// Five pictures a second follow a changing load smoothly and cost a third of ten.
constexpr int RepaintMs = 200;
constexpr int MaxRepaintMs = 1000;
constexpr std::array<std::int64_t, 3> SpansMs{60'000, 5 * 60'000, TrendRing::LongestSpanMs};
// Quarter spans: 15 s, 75 s and 7.5 min between the time marks of the live trend.
constexpr int LiveTicks = 5;
// Smallest size at which the chart still reads well, when the room beside the panel is short.
constexpr int MinWidth = 480;
constexpr int MinHeight = 320;
constexpr int PanelGap = 8;

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QLineSeries* series(QChart* chart, const QString& name, const QColor& color, Qt::PenStyle style)
{
    auto* s = new QLineSeries(chart);
    s->setName(name);
    QPen pen(color);
    // A one-pixel pen takes the painter's fast path: a wider one costs several times the time.
    pen.setWidth(1);
    pen.setStyle(style);
    s->setPen(pen);
    chart->addSeries(s);
    return s;
}

} // namespace

QtTrendWindow::QtTrendWindow(const Paths& paths, QWidget* parent)
    : QMainWindow(parent), paths_(paths), chart_(new QChart), view_(new QChartView(chart_)),
      net_(series(chart_, "NET", QColor(0, 90, 200), Qt::SolidLine)),
      gross_(series(chart_, "GROSS", QColor(0, 150, 60), Qt::SolidLine)),
      max_(series(chart_, "max", QColor(200, 40, 40), Qt::DashLine)),
      min_(series(chart_, "min", QColor(200, 120, 0), Qt::DashLine)), time_(new QValueAxis),
      value_(new QValueAxis), span_(new QComboBox), pause_(new QPushButton), live_(new QPushButton),
      info_(new QLabel), openFile_(new QPushButton), exportCsv_(new QPushButton), exportPng_(new QPushButton)
{
    setObjectName("TrendWindow");
    resize(760, 480);

    chart_->addAxis(time_, Qt::AlignBottom);
    chart_->addAxis(value_, Qt::AlignLeft);
    for (QLineSeries* s : {net_, gross_, max_, min_}) {
        s->attachAxis(time_);
        s->attachAxis(value_);
    }
    time_->setLabelFormat("%g");
    chart_->legend()->setAlignment(Qt::AlignBottom);

    span_->setObjectName("TrendSpan");
    span_->addItems({"1 min", "5 min", "30 min"});
    span_->setAccessibleName("Time span");
    pause_->setObjectName("TrendPause");
    pause_->setCheckable(true);
    live_->setObjectName("TrendLive");
    live_->setVisible(false);
    info_->setObjectName("TrendInfo");
    info_->setTextFormat(Qt::PlainText);
    exportCsv_->setObjectName("TrendExportCsv");
    exportPng_->setObjectName("TrendExportPng");
    openFile_->setObjectName("TrendOpenFile");

    auto* controls = new QHBoxLayout;
    controls->addWidget(span_);
    controls->addWidget(pause_);
    controls->addWidget(live_);
    controls->addStretch();
    controls->addWidget(openFile_);
    controls->addWidget(exportCsv_);
    controls->addWidget(exportPng_);
    auto* content = new QWidget;
    setCentralWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(info_);

    const auto redrawNow = [this] {
        fresh_ = true;
        refresh();
    };
    connect(span_, &QComboBox::currentIndexChanged, this, redrawNow);
    connect(pause_, &QPushButton::toggled, this, redrawNow);
    connect(live_, &QPushButton::clicked, this, [this] { showLive(); });
    connect(openFile_, &QPushButton::clicked, this, [this] { openDataFile(); });
    connect(exportCsv_, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(exportPng_, &QPushButton::clicked, this, [this] { exportPng(); });
    repaintTimer_.setInterval(RepaintMs);
    connect(&repaintTimer_, &QTimer::timeout, this, [this] { refresh(); });
    // English until the window's language is set: the texts without a table.
    showTexts(TranslationTable{}, 1);
}

void QtTrendWindow::measured(const TrendSample& sample, std::string_view unit)
{
    ring_.add(sample);
    if (!trimmed(unit).empty()) liveUnit_ = std::string(trimmed(unit));
    fresh_ = true;
}

void QtTrendWindow::open()
{
    if (!placed_) placeBesidePanel();
    placed_ = true;
    show();
    raise();
    activateWindow();
}

void QtTrendWindow::showTexts(const TranslationTable& table, int column)
{
    const auto in = [&](const TableText& t) { return text(textIn(table, column, t)); };
    title_ = in(tableText::TrendTitle);
    pause_->setText(in(tableText::TrendPause));
    live_->setText(in(tableText::TrendLive));
    openFile_->setText(in(tableText::TrendOpenFile));
    exportCsv_->setText(in(tableText::TrendExportCsv));
    exportPng_->setText(in(tableText::TrendExportPng));
    timeAxis_ = in(tableText::TrendTimeAxis);
    fileTimeAxis_ = in(tableText::TrendFileTimeAxis);
    noValues_ = in(tableText::TrendNoValues);
    damaged_ = in(tableText::TrendDamaged);
    showTitle();
    // The same picture, with its axis names and the line below it in the new language.
    draw(drawn_[0], drawn_[1], drawn_[2]);
}

void QtTrendWindow::showTitle()
{
    setWindowTitle(file_ ? title_ + " - " + filePath_ : title_);
}

void QtTrendWindow::showEvent(QShowEvent* event)
{
    fresh_ = true;
    refresh();
    repaintTimer_.start();
    QMainWindow::showEvent(event);
}

// A hidden window draws nothing: the values still go into the ring.
void QtTrendWindow::hideEvent(QHideEvent* event)
{
    repaintTimer_.stop();
    QMainWindow::hideEvent(event);
}

void QtTrendWindow::refresh()
{
    if (file_) return;
    if (!fresh_ || pause_->isChecked()) return;
    fresh_ = false;
    const std::int64_t span = SpansMs[std::clamp(span_->currentIndex(), 0, int(SpansMs.size()) - 1)];
    shown_ = ring_.within(span);
    const std::int64_t newest = shown_.empty() ? 0 : shown_.back().ms;
    draw(newest - span, newest, newest);
    // Sooner than the trace moves by a pixel a repaint shows nothing new.
    const int msPerPixel = int(span / std::max(100, int(chart_->plotArea().width())));
    repaintTimer_.setInterval(std::clamp(msPerPixel, RepaintMs, MaxRepaintMs));
}

// Draws shown_ between fromMs and toMs, the time axis in seconds from originMs.
void QtTrendWindow::draw(std::int64_t fromMs, std::int64_t toMs, std::int64_t originMs)
{
    drawn_ = {fromMs, toMs, originMs};
    const std::string& unit = file_ ? file_->unit : liveUnit_;
    // The lowest and highest value of every two pixels are all a line can show without losing a
    // spike; each point more costs drawing time.
    const int pixels = std::max(100, int(chart_->plotArea().width()));
    const auto points = thinned(shown_, std::max<std::int64_t>(1, 2 * (toMs - fromMs) / pixels));
    QList<QPointF> net;
    QList<QPointF> gross;
    for (const TrendSample& s : points) (s.net ? net : gross).append({(s.ms - originMs) / 1000.0, s.value});
    net_->replace(net);
    gross_->replace(gross);

    const double start = (fromMs - originMs) / 1000.0;
    time_->setRange(start, std::max((toMs - originMs) / 1000.0, start + 1));
    // A file's length is whatever the recording ran: round its axis to ticks a reader can use.
    if (file_)
        time_->applyNiceNumbers();
    else
        time_->setTickCount(LiveTicks);
    const double from = time_->min();
    const double to = time_->max();
    time_->setTitleText(file_ ? fileTimeAxis_ : timeAxis_);
    value_->setTitleText(text(unit));

    const auto range = valueRange(shown_);
    QString info;
    if (range) {
        max_->replace({{from, range->max}, {to, range->max}});
        min_->replace({{from, range->min}, {to, range->min}});
        fitValueAxis(*range);
        const QString u = unit.empty() ? QString() : " " + text(unit);
        info = "max " + number(range->max) + u + "   min " + number(range->min) + u;
    } else {
        max_->clear();
        min_->clear();
        showValueAxis(valueAxis(0, 0));
        info = noValues_;
    }
    if (file_) {
        chart_->setTitle(text(file_->headline));
        info += "   " + damaged_ + QString::number(file_->damaged);
    } else {
        chart_->setTitle({});
    }
    info_->setText(info);
}

// A new range on the value axis lays out and draws all its labels anew, the most costly part of a
// picture: the axis keeps its range while the values fill more than half of it.
void QtTrendWindow::fitValueAxis(const TrendRange& range)
{
    if (range.min >= axis_.min && range.max <= axis_.max &&
        range.max - range.min > (axis_.max - axis_.min) / 2)
        return;
    showValueAxis(valueAxis(range.min, range.max));
}

void QtTrendWindow::showValueAxis(const ValueAxis& axis)
{
    if (axis == axis_) return;
    axis_ = axis;
    value_->setRange(axis.min, axis.max);
    value_->setTickCount(axis.ticks);
    value_->setLabelFormat(QString("%.%1f").arg(axis.decimals));
}

// The first time it opens the window goes beside the panel, where both can be seen at once.
void QtTrendWindow::placeBesidePanel()
{
    QWidget* panel = parentWidget();
    if (!panel || !panel->isVisible()) return;
    const QScreen* screen = panel->screen();
    if (!screen) return;
    const QRect frame = panel->frameGeometry();
    // Not shown yet, this window has no frame of its own: the panel's tells how much the frame adds.
    const QSize decoration = frame.size() - panel->geometry().size();
    const QRect area = screen->availableGeometry();
    const auto rect = [](const QRect& r) { return ScreenRect{r.x(), r.y(), r.width(), r.height()}; };
    const Placement placed =
        placeBeside(rect(frame), width() + decoration.width(), height() + decoration.height(),
                    MinWidth + decoration.width(), MinHeight + decoration.height(), rect(area), PanelGap);
    if (placed.panelX != frame.x()) panel->move(placed.panelX, frame.y());
    resize(placed.window.width - decoration.width(), placed.window.height - decoration.height());
    move(placed.window.x, placed.window.y);
}

std::string QtTrendWindow::dataFolder() const
{
    const std::string& name = paths_.DatFileName;
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? paths_.ProgramDir + "dat/" : name.substr(0, slash + 1);
}

void QtTrendWindow::openDataFile()
{
    const QString path = QFileDialog::getOpenFileName(this, openFile_->text(), text(dataFolder()),
                                                      "Data files (*.dat);;All files (*)");
    if (path.isEmpty()) return;
    DataFilePlot plot = loadDataFile(path.toStdString());
    if (!plot.error.empty()) {
        QMessageBox::warning(this, openFile_->text(), path + "\n" + text(plot.error));
        return;
    }
    file_ = std::move(plot);
    shown_ = file_->points;
    filePath_ = path;
    showTitle();
    span_->setEnabled(false);
    pause_->setEnabled(false);
    live_->setVisible(true);
    const std::int64_t first = shown_.empty() ? 0 : shown_.front().ms;
    const std::int64_t last = shown_.empty() ? 0 : shown_.back().ms;
    draw(std::min<std::int64_t>(0, first), last, 0);
}

void QtTrendWindow::showLive()
{
    file_.reset();
    showTitle();
    span_->setEnabled(true);
    pause_->setEnabled(true);
    live_->setVisible(false);
    fresh_ = true;
    refresh();
}

// The program's save dialog, in the data folder: a name typed without its extension gets it before
// the dialog asks whether to replace a file.
QString QtTrendWindow::pickSaveFile(const QString& title, const std::string& filter, const std::string& suffix)
{
    const auto path = QtDialogs(this).saveFileName({title.toStdString(), filter, dataFolder(), suffix});
    return path ? QString::fromStdString(*path) : QString();
}

void QtTrendWindow::exportCsv()
{
    const QString path = pickSaveFile(exportCsv_->text(), " CSV files (*.csv) |*.csv", "csv");
    if (path.isEmpty()) return;
    const std::string error = saveFile(path.toStdString(), trendCsv(shown_, file_ ? file_->unit : liveUnit_));
    if (!error.empty()) QMessageBox::warning(this, exportCsv_->text(), path + "\n" + text(error));
}

void QtTrendWindow::exportPng()
{
    const QString path = pickSaveFile(exportPng_->text(), " PNG images (*.png) |*.png", "png");
    if (path.isEmpty()) return;
    // Made in memory, written whole or not at all as every file of the program.
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    std::string error = "the image could not be made";
    if (view_->grab().save(&image, "PNG"))
        error = saveFile(path.toStdString(), std::string_view(image.data().constData(),
                                                              static_cast<std::size_t>(image.data().size())));
    if (!error.empty()) QMessageBox::warning(this, exportPng_->text(), path + "\n" + text(error));
}

} // namespace zw
