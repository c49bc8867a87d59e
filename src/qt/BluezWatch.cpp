#include "qt/BluezWatch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>

namespace tx {
namespace {

const QString kService = QStringLiteral("org.bluez");
const QString kAdapterInterface = QStringLiteral("org.bluez.Adapter1");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");

// The interfaces an InterfacesAdded (a{sa{sv}}) or InterfacesRemoved (as) message names.
QStringList InterfacesOf(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  if (args.size() < 2) return {};
  if (message.member() == QLatin1String("InterfacesRemoved")) return args[1].toStringList();
  QStringList names;
  const QDBusArgument map = args[1].value<QDBusArgument>();
  map.beginMap();
  while (!map.atEnd()) {
    QString name;
    QVariantMap properties;
    map.beginMapEntry();
    map >> name >> properties;
    map.endMapEntry();
    names << name;
  }
  map.endMap();
  return names;
}

}  // namespace

BluezWatch::BluezWatch(std::function<void()> changed)
    : changed_(std::move(changed)),
      service_(kService, QDBusConnection::systemBus(),
               QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
  connect(&service_, &QDBusServiceWatcher::serviceRegistered, this, [this] { changed_(); });
  connect(&service_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { changed_(); });
  QDBusConnection bus = QDBusConnection::systemBus();
  for (const char* signal : {"InterfacesAdded", "InterfacesRemoved"})
    bus.connect(kService, QStringLiteral("/"), kObjectManager, QString::fromLatin1(signal), this,
                SLOT(ObjectsChanged(QDBusMessage)));
}

bool BluezWatch::Running() {
  const QDBusConnectionInterface* bus = QDBusConnection::systemBus().interface();
  return bus && bus->isServiceRegistered(kService).value();
}

void BluezWatch::ObjectsChanged(const QDBusMessage& message) {
  if (InterfacesOf(message).contains(kAdapterInterface)) changed_();
}

}  // namespace tx
