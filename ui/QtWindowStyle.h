#pragma once

#include <QStringList>

class QGroupBox;
class QLabel;
class QMainWindow;
class QTabWidget;
class QPixmap;
class QString;
class QWidget;

namespace zw {

// The look of the window, set through palettes so that the widgets keep the style's own frames and
// boxes: navy background, Arial bold in a compact size, white captions, yellow group titles, white
// entry fields, a light status line.
void styleWindow(QMainWindow& window);
void stylePageControl(QTabWidget& pageControl);
void stylePage(QWidget& page);
void styleGroup(QGroupBox& group);
// Labels and check boxes: white on navy, also inside group boxes.
void styleCaption(QWidget& caption);
void styleStatusLine(QLabel& status);

// Display panels: dark figures on a light, sunken field; the measured value in large digits, its unit
// beside it in medium ones. Each panel is fixed to the widest of the texts it can show, so that a new
// value neither cuts a sign or digit off nor makes the page lay itself out again.
enum class DisplayRole { MeasuredValue, Unit, Figure };
void styleDisplay(QLabel& display, DisplayRole role, const QStringList& widestTexts);
// Labels the poll rewrites on every value (activity signs, measurement status): fixed to the
// widest text they show.
void styleLiveLabel(QLabel& label, const QString& widest);
// An activity sign turns many times a second. It paints its own background, in the colour its group
// box shows inside, so that a turn repaints the sign alone and not the box and page behind it too.
void styleActivitySign(QLabel& sign);

// Lists whose lines hold columns made with blanks: a bold type of one width for every character,
// small enough that a whole line of the alibi lists shows.
void styleColumns(QWidget& list);

// The decoration of the pages: a small drawn scale.
QPixmap scalePicture();

} // namespace zw
