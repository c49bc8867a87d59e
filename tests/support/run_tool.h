#pragma once
// Runs a command-line tool (the poppler tools that read a PDF back) for a Qt test.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tx::testing {

// Output of a command-line tool; fails the test when it cannot run or exits with an error.
inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(60000);
  EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
      << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace tx::testing
