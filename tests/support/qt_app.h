#pragma once
// One offscreen Qt application for the whole test program.
#include <QGuiApplication>

namespace tx::testing {

inline QGuiApplication& QtApp() {
  static int argc = 1;
  static char name[] = "test_first_program_qt";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's font cache cannot be torn down after main has returned.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

}  // namespace tx::testing
