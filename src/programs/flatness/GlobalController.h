#pragma once
// The one object that lives through the changes between the flatness scenes: the shared
// data model, the settings, the full-screen fade image and the link to the sensors. When it
// starts it opens the configuration scene; Return takes the user back to the main app.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class BluetoothConnection;
class FadeImage;
class GeoRectFlatnessData;
class SensorDataSampler;
class SettingsModel;

class GlobalController : public Component {
 public:
  static constexpr const char* ObjectName = "GlobalController";
  static constexpr const char* ConfigScene = "FlatnessConfigScene";
  static constexpr const char* OverviewScene = "FlatnessOverviewScene";
  static constexpr const char* MeasureScene = "FlatnessMeasureScene";
  static constexpr const char* ListScene = "FlatnessListScene";
  static constexpr const char* Graph3DScene = "FlatnessGraph3DScene";
  // The scene of the main app, which Return loads again.
  static constexpr const char* AppScene = "Main";

  Ref<GeoRectFlatnessData> dataModel;
  Ref<SettingsModel> Settings;
  Ref<FadeImage> fadeImage;
  Ref<BluetoothConnection> btConnection;

  // The connection manager's current sampler; null without one.
  [[nodiscard]] SensorDataSampler* sensorDataSampler() const;

  void SetScene(const std::string& name);
  // Back to the main app: the flatness objects go, the link and the settings stay.
  void Return();

 protected:
  void Start() override;
};

}  // namespace tx
