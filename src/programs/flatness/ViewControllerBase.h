#pragma once
// The controller of one flatness scene. When it becomes enabled it takes the shared objects
// from the global controller and fades the black image out; its GoTo… operations (for the
// scene's buttons) fade to black and then load the next scene.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class FadeImage;
class GeoRectFlatnessData;
class GlobalController;
class SettingsModel;

class ViewControllerBase : public Component {
 public:
  Ref<FadeImage> fadeImage;
  Ref<GeoRectFlatnessData> dataModel;
  Ref<GlobalController> globalController;
  Ref<SettingsModel> Settings;
  std::string formatstring = "+0.000;-0.000";
  std::string angleformatstring = "+0.0;-0.0";
  std::string mmformatstring = "+0.000;-0.000";
  std::string inchformatstring = "+0.0;-0.0";

  void GoToConfigScene();
  void GoToOverviewScene();
  void GoToMeasureScene();
  void GoToListScene();
  void GoTo3DGraphScene();
  // Fades to black and goes back to the main app.
  void GoToApp();

  void ExitSceneToConfigScene();
  void ExitSceneToOverviewScene();
  void ExitSceneToMeasureScene();
  void ExitSceneToListScene();
  void ExitSceneTo3DGraphScene();

 protected:
  void OnEnable() override;

 private:
  void FadeOutThen(void (ViewControllerBase::*exit)());
  void ExitSceneTo(const char* scene);
  void ExitToApp();
};

}  // namespace tx
