#pragma once
// The sensor log: an application state that records the readings of two TD laser units into
// a log file, one point per press (single log) or one point per interval of the settings
// (continuous log). The user names the log before its first point; each point goes to the
// file at once and to the on-screen list; confirming the log, or leaving the program with
// a log open, copies the file to the public folder. A zero button zeroes both units.
//
// Views, by id: 0 the way in, 1 the log, 2 the way to the list, 3 the list. While the
// settings drawer is open the sampler's measure loop is stopped. Continuous logging logs
// its first point at the next update and then one at the first update after each tick of
// the interval timer; a unit that loses its link meanwhile is logged as "-----" until it is
// back, and the log goes on in the same file. The timer ticks on a thread of its own in the
// app (on the engine clock in headless runs and tests) and only sets an atomic flag, which
// the main thread takes in OnUpdatedValue; everything else runs on the main thread.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/AppState.h"
#include "programs/sensor_log/SensorLogMeasurementsList.h"
#include "platform/IntervalTimer.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"
#include "platform/ui/UiBuilder.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

class Text;
class ZelmoSensorValuesBox;

class SensorLogMenu : public AppState {
 public:
  static constexpr const char* kMissing = "-----";

  // One box per unit, with three rows: Y, X (shown for two-axis units) and the angle R.
  std::vector<Ref<ZelmoSensorValuesBox>> valueContainers;
  Ref<SceneObject> ContinuousLogButton, SingleLogButton, ZeroButton, BackButton, ListButton, ConfirmButton;
  // Opens a new log file.
  Ref<SceneObject> SaveButton;
  // The faces of the zero and continuous buttons follow their states.
  Ref<Text> ZeroCaption, ContinuousCaption;
  // Shown while continuous logging runs; its label says the interval.
  Ref<SceneObject> WaitSpinner;
  Ref<Text> WaitLabel;
  // The elapsed time of the last point, fading out.
  Ref<Text> timeStamp_output;
  // The open log's name in the header, and the unit caption "[mm]" or "[mils]" of the log
  // and of its list.
  Ref<Text> LogTitle, UnitLabel, ListUnitLabel;
  // Where a failed write is shown.
  Ref<Text> Message;
  // A unit's title while linked and while its link is lost; the screen's builder sets its look.
  Color TitleColor = Color::FromRgb(kInkRgb);
  Color LinkLostColor = Color::FromRgb(kAccentRgb);
  // Below the list: how many of the log's points it shows.
  Ref<Text> ListSummary;
  Ref<SensorLogMeasurementsList> list;

  std::string _formatstring = "+0.000;-0.000";
  std::string _mmTwoAxisFormatstring = "+0.000;-0.000";
  std::string _inchTwoAxisFormatstring = "+0.00;-0.00";
  std::string _mmOneAxisFormatstring = "+0.00;-0.00";
  std::string _inchOneAxisFormatstring = "+0.0;-0.0";
  std::string logText;
  bool continuous_log = false;
  bool single_log = false;
  bool isFirstLog = false;
  bool isTwoAxis = false;
  bool listbuttonclicked = false;
  bool saveFileOpen = false;
  bool isZeroActive = false;
  bool listIsActive = false;
  // Set from the timer's thread: an interval has passed since the last continuous point.
  std::atomic<bool> isIntervalOver{false};
  // What to do once a log has been named: 0 nothing, 1 a single log, 2 continuous logging.
  int buttonLateActivateID = 0;
  DateTime initLogTime;
  std::chrono::milliseconds elapsedTime{0};

  [[nodiscard]] int IntervalSeconds() const { return intervalSeconds_; }
  void IntervalSeconds(int seconds);  // clamped to 1..999
  // The timer of the running continuous log; null while it is stopped.
  [[nodiscard]] const IntervalTimer* timer() const { return timer_.get(); }

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;
  void zero() override;
  void unzero() override;
  void SetButtonStates() override;

  void OnSingleLogButtonPress();
  void OnContinuousLogButtonPress();
  void OnZeroButtonPress();
  void OnListButtonPress();
  // Back from the list to the log.
  void OnSensorLogButtonPress();
  void OnConfirmButtonPress();
  // Leaves the program with leave; while logging continuously it first asks whether to stop.
  void OnBackButtonPress(const std::function<void()>& leave);
  // Asks the user before an action (the scene's confirm popup); without it Back leaves at once.
  ListBase::Question AskFirst;
  // Opens a new log: asks for its name.
  void OnSaveButtonPress();

  void OnUpdatedValue();
  void OnChangedSettings();
  void OnTextFileSaved(bool isFileSaved);
  // Runs on the timer's thread.
  void OnTimerElapsed() { isIntervalOver = true; }

  // "S7-30001" for "QK-S7-30001": the name as the drawer and the status strip show it.
  [[nodiscard]] static std::string TitleOf(const std::string& sensorName);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  [[nodiscard]] bool DrawerClosed() const;
  void StartLoop();
  void StopLoop();
  void ShowTitles(const std::vector<tx::SensorDataSampler::SensorValues>& entries);
  void ShowLink(std::size_t k, const std::string& sensorName);
  [[nodiscard]] std::string ValueText(const Sensor::SensorValue& value) const;
  // The unit beside a row's value: degrees for the angle, the length unit otherwise.
  [[nodiscard]] std::string UnitText(const Sensor::SensorValue& value) const;
  void LogPoint(const std::vector<std::string>& values);
  void StartTimer();
  void StopTimer();
  void PrintTimeStamp();
  // The interval and the points logged so far, beside the spinner.
  void ShowProgress();
  Routine FadeOutRoutine();
  void ShowMessage(const std::string& text);

  int intervalSeconds_ = 1;
  std::unique_ptr<IntervalTimer> timer_;
  std::vector<std::string> titles_;  // the units' titles at entry, kept while a link is lost
  Ref<tx::SensorDataSampler> subscribedSampler_;
  Ref<SettingsModel> subscribedSettings_;
  Ref<SensorLogMeasurementsList> subscribedList_;
};

}  // namespace tx
