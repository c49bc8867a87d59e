#pragma once
// A sensor slot: a fixed scene component that is bound to one physical sensor at a time.
// It connects and disconnects its device through the Bluetooth facade on its own socket,
// follows the connection events the connection manager passes on, frames and sends
// commands (adding the battery request every 30th time), and hands the replies it listens
// to to its kind (LevelSensor, PenSensor, TdSensor), which parses them and raises events.
//
// The slot does not own the connection manager or its sampler; both are scene components
// held by handles. Main thread only.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class BluetoothConnection;
class SensorDataSampler;

class Sensor : public Component {
 public:
  enum class connectionStates : int {
    disconnected = 0,
    bonding = 1,  // never set
    connecting = 2,
    isconnected = 3,
    disconnecting = 4,
    unbonding = 5,  // never set
  };

  // One labelled reading; Value is NaN when there is no reading.
  struct SensorValue {
    std::string Label;
    float Value = std::numeric_limits<float>::quiet_NaN();
    std::string Unit;
  };

  // One entry of a reading history (newest first).
  struct Samples {
    float value = 0;
    bool valid = false;
  };

  static constexpr int kBatteryInterval = 30;  // every 30th allowed command asks for the battery
  // Replies lost in a row after which the link counts as dead: it is dropped and made anew.
  static constexpr int kMaxMissedReplies = 6;
  static constexpr double kReplyTimeoutSeconds = 1.0;
  // How long a reply given up as lost may still come late.
  static constexpr double kLateReplySeconds = 3.0;
  // After a reply taken for a late one, how long the command asked again may still be answered.
  static constexpr double kAfterLateReplySeconds = 0.3;

  // --- fields set in the scene or while a device is bound
  Ref<BluetoothConnection> btConnection;
  // The sampler chosen for the bound device; null until the manager connects one.
  Ref<SensorDataSampler> DataSampler;
  std::string btName;  // the device while connecting or connected; empty when free
  std::string btAddress;
  int btSocket = 0;
  std::string sensorAddress;
  // The slot's kind letter: "S" or "M" for TD slots (scene), "P" for pen and level slots.
  std::string TypeString;
  int batterylevel = 100;

  // --- events
  Event<> OnSensorConnected;              // each time the status becomes isconnected
  Event<Sensor*> OnConnectionChanged;     // after each connection event that concerns this slot
  Event<> OnUpdatedBattery;
  Event<> OnReceivedMessage;              // a reply was handled; drives the sampler's next command
  Event<> OnOk;
  Event<> OnNok;
  Event<> OnUpdatedValue;

  int batteryCounter = 0;  // countdown to the next battery request

  // --- the status (property)
  connectionStates connectStatus() const { return _connectStatus; }
  void connectStatus(connectionStates status);
  bool isConnected() const { return _connectStatus == connectionStates::isconnected; }
  // A command went out and neither its reply nor the lost-reply text has come yet.
  bool awaitingReply() const { return awaitedReplies_ > 0 && isConnected(); }
  // An awaited reply is later than kReplyTimeoutSeconds (engine time `now`).
  bool replyOverdue(double now) const { return awaitingReply() && now > replyDeadline_; }
  // When the awaited reply counts as lost (engine time).
  double replyDeadline() const { return replyDeadline_; }
  // The plugin reported the link failing: what is awaited counts as lost at once.
  void ExpireAwaitedReply() { replyDeadline_ = -1; }
  // Replies lost in a row since this unit last answered: the link state the displays show.
  int missedReplies() const { return missedReplies_; }
  // What kept the unit's last reply that carried readings from giving all of them.
  enum class ReadingFault { none, outOfRange, garbled };
  ReadingFault readingFault() const { return readingFault_; }
  // How this kind of unit says it could not take a reading ("O.R"), for hints.
  [[nodiscard]] virtual const char* OutOfRangeCause() const { return "out of range"; }
  // Engine time of this unit's last reply that carried readings (of its connection before
  // the first): replies without readings, such as a laser switched, say nothing of the values.
  double lastReadingAt() const { return lastReadingAt_; }

  // --- operations of each kind
  virtual void zero() = 0;
  virtual void unzero() = 0;
  virtual void half() = 0;
  virtual void unhalf() = 0;
  // A reply or the text "timeout" (listener of the manager's OnReceivedData); tolerates any text.
  virtual void rxHandler(const std::string& text) {}
  // Listener of the manager's OnSensorDataSamplerChanged: the base stops listening for replies.
  virtual void CheckChangedSensorDataSamplerType(SensorDataSampler* sampler);

  // Takes the device and asks the bridge to connect it; the battery callback listens to
  // OnUpdatedBattery while the device stays bound. False when the slot is taken, already
  // connecting or connected, or the bridge refuses.
  virtual bool Connect(const std::string& name, std::function<void()> batteryCallback);
  virtual bool Connect(const std::string& name);
  void disconnect();

  // Sends a payload; with battery sampling allowed every 30th call (the first included)
  // also asks for the battery level. False when the slot is not connected (nothing sent).
  virtual bool sendCommand(const std::string& payload, bool allowBatterySampling);
  bool _sendCommand(const std::string& payload);

  // The sensor frame in its length form: "<<" receiver ":" sender ":" length ":" payload ":1234:>>".
  [[nodiscard]] static std::string convertOutput(std::string_view senderId, std::string_view receiverId,
                                                 std::string_view payload);
  // The part of btName after its last "-" (the whole name when it has none).
  [[nodiscard]] std::string getSerialFromName() const { return std::string(Serial()); }

  void SubscribeToOnReceivedData();
  void UnsubscribeFromOnReceivedData();
  // Listener of the manager's OnConnectionChanged.
  void connectionHandler(const std::string& text);

 protected:
  void Start() override;
  void OnDestroy() override;

  // getSerialFromName without a copy; valid while btName is unchanged.
  std::string_view Serial() const;
  // Reads the battery field of a reply that carries "Battery": a percentage there sets
  // batterylevel and raises OnUpdatedBattery. True when the reply carries the marker.
  bool ReadBattery(std::string_view text);
  // Notes what the reply's reading fields (marker and width each) held: the worst of them,
  // when the reply carries any, and the time of this reading. A reply with no readings
  // leaves both as they were.
  void NoteReadingFault(std::string_view text, std::initializer_list<std::pair<std::string_view, int>> fields);
  // ":Ok:" raises OnOk; ":Nok:" or "timeout" raises OnNok.
  void RaiseOkOrNok(std::string_view text);
  // A reply of this slot's unit was handled: when a command awaited it, raises
  // OnReceivedMessage, which drives the sampler's next step. A reply nothing awaited (a
  // duplicate, line noise that reads as a reply) only updates the values: stepping on it
  // would add a second command chain for good. Shortly after replies were given up as lost, the next ones are
  // taken for them coming late and drive nothing: the loop went on without them, and a
  // second step would poll twice over for good. Should one have been the answer to the
  // command asked again, that command is given kAfterLateReplySeconds more, then counts
  // as answered and the loop goes on.
  void FinishReply();
  // What the lost-reply text meant for this slot's overdue reply.
  enum class Overdue { Nothing, Lost, Answered };
  // The lost-reply text: when this slot's awaited reply is overdue, it counts as lost
  // (OnNok), for the kind to let its sampler ask again; or, when a reply taken for a late
  // one was its answer after all, as answered, for the sampler to go on. After
  // kMaxMissedReplies lost in a row the link is also dropped, for the connection manager
  // to make anew.
  Overdue TakeOverdueReply();
  // The number of decimals a kind keeps for a requested one: 2, or else 3.
  static int ResolutionFor(int decimals) { return decimals == 2 ? 2 : 3; }
  // The number format body for that many decimals ("00.00" or "00.000").
  static const char* FormatBodyFor(int resolution) { return resolution == 2 ? "00.00" : "00.000"; }

 private:
  bool ConcernsThisSlot(const std::string& text) const;
  void SetFree();
  void ForgetConnectBatteryListeners();

  void ForgetAwaitedReplies();

  connectionStates _connectStatus = connectionStates::disconnected;
  double Now() const;

  int awaitedReplies_ = 0;  // commands sent and not yet answered or lost
  double replyDeadline_ = 0;
  int lateReplies_ = 0;     // commands given up as lost whose replies may still come
  double lateRepliesUntil_ = 0;
  bool answeredByLateReply_ = false;  // the last reply taken for a late one may have been the awaited one
  int missedReplies_ = 0;
  double lastReadingAt_ = 0;
  ReadingFault readingFault_ = ReadingFault::none;
  // Battery listeners added by Connect; the rest of OnUpdatedBattery (the sampler's) stays.
  std::vector<Event<>::Handle> connectBatteryListeners_;
};

}  // namespace tx
