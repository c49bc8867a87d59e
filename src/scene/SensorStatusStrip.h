#pragma once
// A strip along the top of a measuring screen with one chip per selected sensor: its name,
// how its link stands (connected, connecting, lost, no reply) and, while connected, its
// battery in percent, in the accent colour when low. It follows the connection manager's
// events and replies: a unit not yet connected says "connecting…"; one that dropped says
// "lost" from the moment it went until the manager has it back; one that is silent (its
// values no longer live) says "no reply" until it answers again.
//
// Any program's screen adds it with one call, after its header and content area:
//   AddSensorStatus(scene, *panel);
// Paths: <panel>/SensorStatus/Sensor<n>/{Dot, Name, State, Battery, BatteryIcon}.
#include <array>
#include <set>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class BluetoothConnection;
class Image;
class SceneObject;
class Sensor;
class Text;
struct MainScene;

class SensorStatusStrip : public Component {
 public:
  static constexpr int kLowBattery = 20;  // percent below which the battery shows as low
  static constexpr float kHeight = 48;    // canvas units

  enum class LinkState { connected, connecting, lost, noReply };
  struct Chip {
    Ref<SceneObject> root;
    Ref<Image> dot, batteryIcon;
    Ref<Text> name, state, battery;
  };

  Ref<BluetoothConnection> connection;
  std::array<Chip, 2> chips;

  // How the selected device's link stands now; `wasConnected` says it has been connected
  // since the strip started watching, so that its absence (and any reconnecting) is a loss.
  [[nodiscard]] static LinkState StateOf(const Sensor* slot, bool wasConnected);
  void Refresh();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  std::set<std::string> seenConnected_;
};

// Builds the strip below the panel's header and moves the top of the panel's stretched
// content areas (CreateContentArea, a table) down by its height.
SensorStatusStrip* AddSensorStatus(const MainScene& scene, SceneObject& panel);

}  // namespace tx
