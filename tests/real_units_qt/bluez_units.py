'''BlueZ on a private bus with the app's units, for the tests of the Bluetooth bridge.

The bluez5 template's adapters and devices, plus:
- low-energy units with the serial service (service, write and notify characteristics): a
  write reaches the unit's firmware on its terminal, the firmware's reply comes back as
  notifications cut into pieces of the link's MTU (or of sizes a test chooses);
- classic units (a device class, the serial port profile among their UUIDs);
- faults through BlueZ's own signals: an adapter switched off and on, a unit whose link
  drops, that disappears and comes back, that refuses writes, whose services never resolve.

Started by tests/real_units_qt/bluez_fixture.h as
    python3 -m dbusmock --system --template THIS_FILE
'''

import os
import tty

import dbus
from gi.repository import GLib

# The bluez5 template's methods (AddAdapter, AddDevice, ...) and its load().
from dbusmock.templates.bluez5 import *  # noqa: F401,F403 pylint: disable=wildcard-import,unused-wildcard-import
from dbusmock.templates import bluez5
from dbusmock import OBJECT_MANAGER_IFACE, mockobject

GATT_SERVICE_IFACE = 'org.bluez.GattService1'
GATT_CHAR_IFACE = 'org.bluez.GattCharacteristic1'
GATT_DESC_IFACE = 'org.bluez.GattDescriptor1'
CCCD_UUID = '00002902-0000-1000-8000-00805f9b34fb'
SERIAL_PORT_UUID = '00001101-0000-1000-8000-00805f9b34fb'
ATT_HEADER = 3


def load(mock, parameters):
    bluez5.load(mock, parameters)
    mock.units = {}


def _manager():
    return mockobject.objects['/']


def _changed(obj, interface, props):
    '''Sets the properties and says so, as BlueZ does.'''
    for name, value in props.items():
        obj.props[interface][name] = value
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [interface, props, []])


def _added(path, interfaces):
    _manager().EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}',
                          [dbus.ObjectPath(path), interfaces])


def _removed(path, interfaces):
    _manager().EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas',
                          [dbus.ObjectPath(path), interfaces])


def _error(name, message):
    return dbus.exceptions.DBusException(message, name='org.bluez.Error.' + name)


def _bytes(data):
    return dbus.Array([dbus.Byte(b) for b in data], signature='y', variant_level=1)


class Unit:
    '''One unit: its device object, what it offers and the faults a test gave it.'''

    def __init__(self, adapter, address, name, uuids):
        self.adapter = adapter
        self.address = address
        self.name = name
        self.le = bool(uuids)
        self.uuids = uuids  # the LE serial service, write and notify characteristic
        self.path = f'/org/bluez/{adapter}/dev_' + address.replace(':', '_').upper()
        self.in_range = True
        self.listed = False
        self.terminal = ''
        self.fd = None
        self.watch = None
        self.mtu = 23
        self.pieces = []  # sizes the replies are cut into, in turn; empty: MTU pieces
        self.piece_at = 0
        self.resolves = True
        self.refuses_writes = False
        self.refuses_connect = ''
        self.writes = 0

    # --- paths of the serial service
    def service_path(self):
        return self.path + '/service000c'

    def write_path(self):
        return self.service_path() + '/char000d'

    def notify_path(self):
        return self.service_path() + '/char000f'

    def cccd_path(self):
        return self.notify_path() + '/desc0011'

    def gatt_paths(self):
        return [self.cccd_path(), self.notify_path(), self.write_path(), self.service_path()]

    def device(self):
        return mockobject.objects.get(self.path)

    def connected(self):
        device = self.device()
        return bool(device and device.props[DEVICE_IFACE]['Connected'])

    # --- the unit's firmware on its terminal
    def open_terminal(self):
        if self.fd is not None or not self.terminal:
            return
        self.fd = os.open(self.terminal, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        if os.isatty(self.fd):
            tty.setraw(self.fd)
        self.watch = GLib.io_add_watch(self.fd, GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, self.on_reply)

    def close_terminal(self):
        if self.watch is not None:
            GLib.source_remove(self.watch)
            self.watch = None
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None

    def on_reply(self, _fd, condition):
        try:
            data = os.read(self.fd, 4096)
        except OSError:
            data = b''
        if not data or condition & (GLib.IO_HUP | GLib.IO_ERR):
            self.watch = None
            self.close_terminal()
            return False
        self.notify(data)
        return True

    def piece_sizes(self, length):
        sizes = []
        while length > 0:
            if self.pieces:
                size = self.pieces[self.piece_at % len(self.pieces)]
                self.piece_at += 1
            else:
                size = self.mtu - ATT_HEADER
            size = max(1, min(size, length, self.mtu - ATT_HEADER))
            sizes.append(size)
            length -= size
        return sizes

    def notify(self, data):
        char = mockobject.objects.get(self.notify_path())
        if char is None or not self.connected() or not char.props[GATT_CHAR_IFACE]['Notifying']:
            return
        at = 0
        for size in self.piece_sizes(len(data)):
            piece = data[at:at + size]
            at += size
            char.props[GATT_CHAR_IFACE]['Value'] = _bytes(piece)
            _changed(char, GATT_CHAR_IFACE, {'Value': _bytes(piece)})

    # --- the link
    def connect(self):
        if not _powered(self.adapter):
            raise _error('NotReady', 'Resource Not Ready')
        if not self.in_range:
            raise _error('Failed', 'Host is down')
        if self.refuses_connect:
            raise _error('Failed', self.refuses_connect)
        if self.connected():
            raise _error('AlreadyConnected', 'Already Connected')
        device = self.device()
        _changed(device, DEVICE_IFACE, {'Connected': dbus.Boolean(True, variant_level=1)})
        if not self.le or not self.resolves:
            return
        self.add_gatt()
        self.open_terminal()
        _changed(device, DEVICE_IFACE, {
            'UUIDs': dbus.Array([self.uuids[0]], signature='s', variant_level=1),
            'ServicesResolved': dbus.Boolean(True, variant_level=1),
        })

    def drop(self):
        '''The link ends: BlueZ says so on the device and on its notify characteristic.'''
        self.close_terminal()
        char = mockobject.objects.get(self.notify_path())
        if char is not None and char.props[GATT_CHAR_IFACE]['Notifying']:
            _changed(char, GATT_CHAR_IFACE, {'Notifying': dbus.Boolean(False, variant_level=1)})
        device = self.device()
        if device is None or not self.connected():
            return
        _changed(device, DEVICE_IFACE, {
            'ServicesResolved': dbus.Boolean(False, variant_level=1),
            'Connected': dbus.Boolean(False, variant_level=1),
        })

    # --- the device object
    def list(self):
        '''The adapter has seen the unit: its device object appears.'''
        if self.listed:
            return
        AddDevice(_manager(), self.adapter, self.address, self.name)
        device = self.device()
        device.props[DEVICE_IFACE]['AddressType'] = dbus.String('random' if self.le else 'public', variant_level=1)
        if not self.le:
            device.props[DEVICE_IFACE]['Class'] = dbus.UInt32(0x001F00, variant_level=1)
            device.props[DEVICE_IFACE]['UUIDs'] = dbus.Array([SERIAL_PORT_UUID], signature='s', variant_level=1)
            device.props[DEVICE_IFACE]['Paired'] = dbus.Boolean(True, variant_level=1)
        device.AddMethods(DEVICE_IFACE, [
            ('Connect', '', '', lambda _device: self.connect()),
            ('Disconnect', '', '', lambda _device: self.drop()),
            ('ConnectProfile', 's', '', lambda _device, _uuid: self.connect_profile()),
        ])
        # AddDevice announced the properties it made; say what differs for this unit.
        _changed(device, DEVICE_IFACE, {
            'AddressType': device.props[DEVICE_IFACE]['AddressType'],
            'Class': device.props[DEVICE_IFACE]['Class'],
            'UUIDs': device.props[DEVICE_IFACE]['UUIDs'],
        })
        self.listed = True

    def connect_profile(self):
        # Without the kernel's RFCOMM sockets BlueZ cannot open the serial port profile.
        raise _error('NotAvailable', 'Operation currently not available')

    def unlist(self):
        '''BlueZ forgets the unit: its objects go, the services first.'''
        if not self.listed:
            return
        self.drop()
        for path in self.gatt_paths():
            if path in mockobject.objects:
                interfaces = list(mockobject.objects[path].props.keys())
                _manager().RemoveObject(path)
                _removed(path, interfaces)
        _manager().RemoveObject(self.path)
        _removed(self.path, [DEVICE_IFACE])
        self.listed = False

    def add_gatt(self):
        if self.service_path() in mockobject.objects:
            return
        service, write, notify = self.uuids
        objects = [
            (self.service_path(), GATT_SERVICE_IFACE, {
                'UUID': dbus.String(service, variant_level=1),
                'Device': dbus.ObjectPath(self.path, variant_level=1),
                'Primary': dbus.Boolean(True, variant_level=1),
                'Includes': dbus.Array([], signature='o', variant_level=1),
                'Handle': dbus.UInt16(0x000c, variant_level=1),
            }, []),
            (self.write_path(), GATT_CHAR_IFACE, {
                'UUID': dbus.String(write, variant_level=1),
                'Service': dbus.ObjectPath(self.service_path(), variant_level=1),
                'Value': _bytes(b''),
                'Notifying': dbus.Boolean(False, variant_level=1),
                'Flags': dbus.Array(['write-without-response', 'write'], signature='s', variant_level=1),
                'MTU': dbus.UInt16(self.mtu, variant_level=1),
                'Handle': dbus.UInt16(0x000d, variant_level=1),
            }, [
                ('ReadValue', 'a{sv}', 'ay', lambda _char, _options: _bytes(b'')),
                ('WriteValue', 'aya{sv}', '', lambda _char, value, _options: self.write(value)),
            ]),
            (self.notify_path(), GATT_CHAR_IFACE, {
                'UUID': dbus.String(notify, variant_level=1),
                'Service': dbus.ObjectPath(self.service_path(), variant_level=1),
                'Value': _bytes(b''),
                'Notifying': dbus.Boolean(False, variant_level=1),
                'Flags': dbus.Array(['notify'], signature='s', variant_level=1),
                'MTU': dbus.UInt16(self.mtu, variant_level=1),
                'Handle': dbus.UInt16(0x000f, variant_level=1),
            }, [
                ('StartNotify', '', '', lambda _char: self.set_notifying(True)),
                ('StopNotify', '', '', lambda _char: self.set_notifying(False)),
            ]),
            (self.cccd_path(), GATT_DESC_IFACE, {
                'UUID': dbus.String(CCCD_UUID, variant_level=1),
                'Characteristic': dbus.ObjectPath(self.notify_path(), variant_level=1),
                'Value': _bytes(b'\x00\x00'),
                'Handle': dbus.UInt16(0x0011, variant_level=1),
            }, [
                ('ReadValue', 'a{sv}', 'ay', lambda _desc, _options: self.cccd_value()),
            ]),
        ]
        for path, interface, props, methods in objects:
            _manager().AddObject(path, interface, props, methods)
            _added(path, {interface: props})

    def cccd_value(self):
        char = mockobject.objects[self.notify_path()]
        return _bytes(b'\x01\x00' if char.props[GATT_CHAR_IFACE]['Notifying'] else b'\x00\x00')

    def set_notifying(self, on):
        if not self.connected():
            raise _error('Failed', 'Not connected')
        char = mockobject.objects[self.notify_path()]
        _changed(char, GATT_CHAR_IFACE, {'Notifying': dbus.Boolean(on, variant_level=1)})

    def write(self, value):
        if not self.connected():
            raise _error('Failed', 'Not connected')
        if self.refuses_writes:
            raise _error('Failed', 'Operation failed with ATT error: 0x0e')
        self.writes += 1
        if self.fd is not None:
            os.write(self.fd, bytes(value))


def _powered(adapter):
    obj = mockobject.objects.get('/org/bluez/' + adapter)
    return bool(obj and obj.props[ADAPTER_IFACE]['Powered'])


def _unit(mock, address):
    try:
        return mock.units[address]
    except KeyError as e:
        raise dbus.exceptions.DBusException(f'no unit {address}', name=BLUEZ_MOCK_IFACE + '.NoSuchDevice') from e


def _power(adapter_name, on):
    adapter = mockobject.objects['/org/bluez/' + adapter_name]
    if not on:
        for unit in _manager().units.values():
            if unit.adapter == adapter_name:
                unit.drop()
    props = {'Powered': dbus.Boolean(on, variant_level=1)}
    if not on and adapter.props[ADAPTER_IFACE]['Discovering']:
        props['Discovering'] = dbus.Boolean(False, variant_level=1)
    _changed(adapter, ADAPTER_IFACE, props)


def _start_discovery(adapter_name):
    def start(adapter):
        if not _powered(adapter_name):
            raise _error('NotReady', 'Resource Not Ready')
        StartDiscovery(adapter)
        for unit in _manager().units.values():
            if unit.adapter == adapter_name and unit.in_range:
                unit.list()
    return start


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='ss', out_signature='s')
def AddUnitAdapter(self, device_name, system_name):
    '''An adapter as AddAdapter makes it, whose power and search also reach the units.'''
    path = AddAdapter(self, device_name, system_name)
    adapter = mockobject.objects[path]
    adapter.AddMethods(ADAPTER_IFACE, [('StartDiscovery', '', '', _start_discovery(device_name))])
    return path


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sssssss', out_signature='s')
def AddLeUnit(self, adapter, address, name, terminal, service, write, notify):
    '''A low-energy unit whose serial service talks to the firmware on the terminal.'''
    unit = Unit(adapter, address, name, [service, write, notify])
    unit.terminal = terminal
    self.units[address] = unit
    unit.list()
    return unit.path


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sss', out_signature='s')
def AddClassicUnit(self, adapter, address, name):
    '''A paired classic unit with the serial port profile.'''
    unit = Unit(adapter, address, name, [])
    self.units[address] = unit
    unit.list()
    return unit.path


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sb', out_signature='')
def SetPowered(_self, adapter, on):
    '''The adapter switched off (its links drop, its search ends) or on.'''
    _power(adapter, bool(on))


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='s', out_signature='')
def DropLink(self, address):
    '''The unit's link drops (out of range for a moment): Connected turns false.'''
    _unit(self, address).drop()


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='s', out_signature='')
def UnitGone(self, address):
    '''The unit goes out of range: its link drops and BlueZ forgets its device.'''
    unit = _unit(self, address)
    unit.in_range = False
    unit.unlist()


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='s', out_signature='')
def UnitBack(self, address):
    '''The unit is in range again: its device appears once the adapter searches.'''
    unit = _unit(self, address)
    unit.in_range = True
    adapter = mockobject.objects.get('/org/bluez/' + unit.adapter)
    if adapter is not None and adapter.props[ADAPTER_IFACE]['Discovering']:
        unit.list()


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sau', out_signature='')
def CutReplies(self, address, sizes):
    '''Replies come in notifications of these sizes, in turn (none: pieces of the MTU).'''
    unit = _unit(self, address)
    unit.pieces = [int(s) for s in sizes]
    unit.piece_at = 0


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sb', out_signature='')
def RefuseWrites(self, address, refuse):
    _unit(self, address).refuses_writes = bool(refuse)


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sb', out_signature='')
def ResolveServices(self, address, resolves):
    '''False: Connect succeeds, but the services never resolve.'''
    _unit(self, address).resolves = bool(resolves)


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='s', out_signature='u')
def WritesOf(self, address):
    return dbus.UInt32(_unit(self, address).writes)
