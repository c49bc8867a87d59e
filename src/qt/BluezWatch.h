#pragma once
// Tells the Bluetooth bridge when the system's Bluetooth changes under it: the BlueZ
// service appears on the system bus or goes, an adapter is plugged in or pulled out.
// Qt's local device knows only the adapter it was made for, so the bridge looks again.
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>

namespace tx {

class BluezWatch final : public QObject {
  Q_OBJECT

 public:
  explicit BluezWatch(std::function<void()> changed);

  // BlueZ is on the system bus.
  [[nodiscard]] static bool Running();

 private slots:
  void ObjectsChanged(const QDBusMessage& message);

 private:
  std::function<void()> changed_;
  QDBusServiceWatcher service_;
};

}  // namespace tx
