#include "qt/MainWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "qt/AppOptions.h"
#include "qt/SceneRenderer.h"
#include "sim/SimulatorPanel.h"

namespace tx {
namespace {

constexpr int kMouseFinger = 0;
constexpr double kLongestStall = 0.1;        // seconds a late tick may add to the scene's time
constexpr double kLongestSleepMs = 3600e3;  // a timer's interval is an int of milliseconds

// Qt can also make mouse events out of touches. touchEvent already handles the touches themselves,
// so the mouse handlers drop these copies, which would otherwise press a second finger.
bool FromTouchScreen(const QMouseEvent* e) { return e->source() != Qt::MouseEventNotSynthesized; }

}  // namespace

MainWindow::MainWindow(Engine& engine, SceneRenderer& renderer) : engine_(engine), renderer_(renderer) {
  setTitle("Trammelux");
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { Frame(); });
  clock_.start();
  // Messages posted from other threads (sensor replies) wake the loop on the main thread.
  engine_.SetWakeHandler([this] { QMetaObject::invokeMethod(this, [this] { Wake(); }, Qt::QueuedConnection); });
  KeyInput::Of(engine_).SetClipboardWriter(
      [](const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); });
  connect(this, &QWindow::windowStateChanged, this,
          [this](Qt::WindowState state) { engine_.SetPaused(state == Qt::WindowMinimized); });
  Wake();
}

// The handler captures this window, so the engine must not keep it once the window is gone.
MainWindow::~MainWindow() { engine_.SetWakeHandler({}); }

double MainWindow::SecondsSinceLastTick() const {
  return static_cast<double>(clock_.nsecsElapsed() - lastTickNs_) / 1e9;
}

void MainWindow::TickIn(double seconds) {
  // With seconds = 0 and the last tick 5 ms ago, the wait is 16.67 - 5 = 11.67 ms, rounded up to
  // 12 so that the tick does not come before the frame interval is over.
  const double wait = std::max(seconds, kFrameInterval - SecondsSinceLastTick());
  const double ms = std::clamp(std::ceil(wait * 1000.0), 0.0, kLongestSleepMs);
  plannedNs_ = clock_.nsecsElapsed() + static_cast<qint64>(ms * 1e6);
  timer_.start(static_cast<int>(ms));
}

void MainWindow::Wake() {
  // A tick planned within one frame interval is soon enough and stays; restarting the timer for
  // each event gains nothing. One planned 2 s ahead is replaced by the earliest tick allowed.
  if (timer_.isActive() && plannedNs_ - clock_.nsecsElapsed() <= static_cast<qint64>(kFrameInterval * 1e9)) return;
  TickIn(0);
}

void MainWindow::Frame() {
  const qint64 now = clock_.nsecsElapsed();
  // A stalled window does not fast-forward the scene: time beyond the planned tick counts
  // for at most kLongestStall.
  const qint64 late = std::max<qint64>(0, now - plannedNs_ - static_cast<qint64>(kLongestStall * 1e9));
  // For a last tick at 0 s and the next planned at 1 s but run at 1.5 s, late is 0.4 s and dt is
  // 1.1 s. lastTickNs_ still moves to now, so the dropped 0.4 s is not made up later.
  const double dt = static_cast<double>(now - lastTickNs_ - late) / 1e9;
  lastTickNs_ = now;
  engine_.Tick(dt);
  emit ticked();
  // Returning here leaves no further tick planned.
  if (engine_.quitRequested()) {
    timer_.stop();
    close();
    return;
  }
  if (const std::optional<Engine::FrameArea> frame = engine_.TakeFrame()) {
    if (frame->whole) {
      update();
    } else {
      // The rectangle's top edge in the engine becomes its upper edge in Qt: in a window 600 high,
      // y = 100 with height 50 gives rows 450 to 500. Rounding outwards keeps partly covered
      // pixels in the repaint.
      const Rect& r = frame->rect;  // y up
      update(QRect(QPoint(static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height() - (r.y + r.height)))),
                   QPoint(static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(height() - r.y)))));
    }
  }
  const double due = engine_.SecondsUntilDue();
  // When nothing is due the timer stays stopped, and only Wake starts it again.
  if (due != Engine::kNeverDue) TickIn(due);
}

Vector2 MainWindow::ToEngine(QPointF p) const {
  return {static_cast<float>(p.x()), static_cast<float>(height() - p.y())};
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  renderer_.Render(painter, size(), event->region().boundingRect());
}

void MainWindow::resizeEvent(QResizeEvent*) {
  if (auto* screen = engine_.services().Get<Screen>()) {
    screen->width = width();
    screen->height = height();
  }
  // The new size alters the picture even if nothing in the scene has moved.
  engine_.MarkChanged();
  Wake();
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || FromTouchScreen(e)) return;
  mouseDown_ = true;
  TouchInput::Of(engine_).Press(kMouseFinger, ToEngine(e->position()));
  Wake();
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
  // Movement with no press seen before it is hovering and is not passed on.
  if (!mouseDown_ || FromTouchScreen(e)) return;
  TouchInput::Of(engine_).Move(kMouseFinger, ToEngine(e->position()));
  Wake();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !mouseDown_ || FromTouchScreen(e)) return;
  mouseDown_ = false;
  TouchInput::Of(engine_).Release(kMouseFinger, ToEngine(e->position()));
  Wake();
}

void MainWindow::wheelEvent(QWheelEvent* e) {
  // Qt reports 120 units for one notch of an ordinary wheel, so a notch arrives as 1 and finer
  // devices send fractions.
  TouchInput::Of(engine_).Wheel(ToEngine(e->position()), static_cast<float>(e->angleDelta().y()) / 120.0f);
  Wake();
}

void MainWindow::touchEvent(QTouchEvent* e) {
  TouchInput& touches = TouchInput::Of(engine_);
  for (const QEventPoint& p : e->points()) {
    const int finger = p.id() + 1;  // finger 0 is the mouse
    switch (p.state()) {
      case QEventPoint::Pressed: touches.Press(finger, ToEngine(p.position())); break;
      case QEventPoint::Updated: touches.Move(finger, ToEngine(p.position())); break;
      case QEventPoint::Released: touches.Release(finger, ToEngine(p.position())); break;
      default: break;
    }
  }
  if (e->type() == QEvent::TouchCancel)
    for (const QEventPoint& p : e->points()) touches.Cancel(p.id() + 1);
  e->accept();
  Wake();
}

std::optional<KeyPress> MainWindow::ToKey(const QKeyEvent& e) {
  KeyPress key;
  key.shift = e.modifiers() & Qt::ShiftModifier;
  key.alt = e.modifiers() & Qt::AltModifier;
  if (e.matches(QKeySequence::SelectAll)) key.code = KeyCode::SelectAll;
  else if (e.matches(QKeySequence::Copy)) key.code = KeyCode::Copy;
  else if (e.matches(QKeySequence::Cut)) key.code = KeyCode::Cut;
  else if (e.matches(QKeySequence::Paste)) {
    key.code = KeyCode::Paste;
    key.text = QGuiApplication::clipboard()->text().toStdString();
  } else {
    switch (e.key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: key.code = KeyCode::Return; break;
      case Qt::Key_Escape: key.code = KeyCode::Escape; break;
      case Qt::Key_Space: key.code = KeyCode::Space; break;
      case Qt::Key_Backspace: key.code = KeyCode::Backspace; break;
      case Qt::Key_Delete: key.code = KeyCode::Delete; break;
      case Qt::Key_Left: key.code = KeyCode::Left; break;
      case Qt::Key_Right: key.code = KeyCode::Right; break;
      case Qt::Key_Home: key.code = KeyCode::Home; break;
      case Qt::Key_End: key.code = KeyCode::End; break;
      case Qt::Key_Tab: key.code = KeyCode::Tab; break;
      case Qt::Key_Backtab:
        key.code = KeyCode::Tab;
        key.shift = true;
        break;
      default:
        if (e.text().isEmpty() || (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return std::nullopt;
        key.text = e.text().toStdString();
    }
  }
  return key;
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2 && ToggleSimulatorPanel(engine_)) {
    Wake();
    return;
  }
  // A physical keyboard is at hand: the panel needs no keys of its own, unless asked for.
  const auto* options = engine_.services().Get<AppOptions>();
  if (!(options && options->touch)) OnScreenKeyboard::Of(engine_).SetKeyGridShown(false);
  std::optional<KeyPress> key = ToKey(*e);
  if (!key) return;
  KeyInput::Of(engine_).Press(std::move(*key));
  Wake();
}

bool MainWindow::event(QEvent* e) {
  // Covers the user closing the window as well as the close() in Frame, so the engine is told to
  // quit either way.
  if (e->type() == QEvent::Close) engine_.Quit();
  return QRasterWindow::event(e);
}

}  // namespace tx
