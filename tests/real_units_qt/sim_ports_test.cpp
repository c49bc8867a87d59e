// trammelux-sim-ports as a developer runs it: one NAME=PATH line per unit of the default
// kit, each path a terminal that answers a frame like the unit, until it is interrupted.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSerialPort>
#include <filesystem>

#include "support/qt_app.h"
#include "link/SensorProtocol.h"

namespace tx::testing {
namespace {

TEST(SimPorts, PrintsEachUnitsTerminalAndServesItUntilInterrupted) {
  QtApp();
  QProcess server;
  server.start(QStringLiteral(TRAMMELUX_BINARY_DIR "/app/trammelux-sim-ports"), {});
  ASSERT_TRUE(server.waitForStarted(5000));
  QStringList lines;
  while (lines.size() < 10 && server.waitForReadyRead(5000))
    for (const QByteArray& line : server.readAll().split('\n'))
      if (!line.isEmpty()) lines << QString::fromUtf8(line);
  ASSERT_EQ(lines.size(), 10) << lines.join('\n').toStdString();  // the default kit
  EXPECT_TRUE(lines[0].startsWith("VORN-2220-10001=/dev/pts/")) << lines[0].toStdString();
  for (const QString& line : lines) EXPECT_TRUE(std::filesystem::exists(line.section('=', 1).toStdString()));

  QSerialPort port(lines[0].section('=', 1));
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  port.write(QByteArray::fromStdString(protocol::Frame(protocol::kAppId, "T10001", protocol::Get(protocol::kY))));
  QByteArray reply;
  while (!reply.endsWith(">>") && port.waitForReadyRead(2000)) reply += port.readAll();
  EXPECT_TRUE(reply.startsWith("<<0:T10001:")) << reply.toStdString();
  EXPECT_TRUE(reply.contains(":Ok:Y=")) << reply.toStdString();

  server.terminate();
  ASSERT_TRUE(server.waitForFinished(5000));
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.exitCode(), 0);
}

}  // namespace
}  // namespace tx::testing
