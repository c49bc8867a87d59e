#include "programs/flatness/ViewControllerBase.h"

#include "programs/flatness/GlobalController.h"
#include "frame/FadeImage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace tx {

void ViewControllerBase::OnEnable() {
  Log::Debug(name() + " Start()");
  SceneObject* global = engine().Find(GlobalController::ObjectName);
  auto* controller = global ? global->GetComponent<GlobalController>() : nullptr;
  if (!controller) {
    Log::Warning("No " + std::string(GlobalController::ObjectName) + " for " + name());
    return;
  }
  dataModel = controller->dataModel;
  Settings = controller->Settings;
  fadeImage = controller->fadeImage;
  globalController = controller;
  if (fadeImage) fadeImage->Clear();
}

void ViewControllerBase::FadeOutThen(void (ViewControllerBase::*exit)()) {
  if (!fadeImage) {
    (this->*exit)();
    return;
  }
  Ref<ViewControllerBase> self(this);
  fadeImage->SetBlack([self, exit] {
    if (self) (self.get()->*exit)();
  });
}

void ViewControllerBase::GoToConfigScene() { FadeOutThen(&ViewControllerBase::ExitSceneToConfigScene); }
void ViewControllerBase::GoToOverviewScene() { FadeOutThen(&ViewControllerBase::ExitSceneToOverviewScene); }
void ViewControllerBase::GoToMeasureScene() { FadeOutThen(&ViewControllerBase::ExitSceneToMeasureScene); }
void ViewControllerBase::GoToListScene() { FadeOutThen(&ViewControllerBase::ExitSceneToListScene); }
void ViewControllerBase::GoTo3DGraphScene() { FadeOutThen(&ViewControllerBase::ExitSceneTo3DGraphScene); }

void ViewControllerBase::GoToApp() { FadeOutThen(&ViewControllerBase::ExitToApp); }

void ViewControllerBase::ExitSceneTo(const char* scene) {
  if (globalController) globalController->SetScene(scene);
  else engine().LoadScene(scene);
}

void ViewControllerBase::ExitSceneToConfigScene() { ExitSceneTo(GlobalController::ConfigScene); }
void ViewControllerBase::ExitSceneToOverviewScene() { ExitSceneTo(GlobalController::OverviewScene); }
void ViewControllerBase::ExitSceneToMeasureScene() { ExitSceneTo(GlobalController::MeasureScene); }
void ViewControllerBase::ExitSceneToListScene() { ExitSceneTo(GlobalController::ListScene); }
void ViewControllerBase::ExitSceneTo3DGraphScene() { ExitSceneTo(GlobalController::Graph3DScene); }

void ViewControllerBase::ExitToApp() {
  if (globalController) globalController->Return();
  else engine().LoadScene(GlobalController::AppScene);
}

}  // namespace tx
