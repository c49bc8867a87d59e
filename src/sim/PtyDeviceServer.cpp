/*
 * Serves simulated units on pseudo-terminals, so a program can open them like serial devices. One
 * thread runs Loop: it polls the terminals and a wake pipe, Read turns complete frames into
 * answers queued in due_ with a time, and WriteDue writes those whose time has come. Other threads
 * change units under mutex_ and then call Wake, so that the poll is set up again with current
 * descriptors and deadlines. Each opening or closing of a terminal raises the unit's plug count,
 * which voids what was queued for an earlier one.
 */
#include "sim/PtyDeviceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "sim/FirmwareFrame.h"
#include "sim/VirtualDevice.h"

namespace tx {
namespace {

// The steady clock does not jump when the system time is set, so reply delays stay true.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A device name that can stand as a file name in the link folder without leaving it.
bool SafeLinkName(const std::string& name) {
  // Refusing a leading dot rules out "." and "..", and the characters allowed below leave out the
  // slash.
  if (name.empty() || name.front() == '.') return false;
  // The parameter is unsigned because isalnum is undefined for negative char values.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
}

}  // namespace

struct PtyDeviceServer::Unit {
  std::unique_ptr<VirtualDevice> device;
  SimulatedDeviceConfig timing;
  // -1 means unplugged; both descriptors are opened and closed together.
  int master = -1;
  int slave = -1;  // held open, so the terminal never hangs up between the app's opens
  std::string terminal, link;
  // Queued bytes carry the count they were made under and are written only while it still matches.
  std::uint64_t plug = 0;
  FrameSplitter splitter;
  bool silent = false;
  // The due time of the latest queued answer, which the next one may not precede.
  double lastReplyAt = 0;
};

PtyDeviceServer::PtyDeviceServer(const SimulatorConfig& config, std::string linkFolder)
    : config_(config), linkFolder_(std::move(linkFolder)), random_(config.seed) {
  // Later methods change units in place and keep the list as it is, so queued bytes can refer to a
  // unit by index.
  for (const SimulatedDeviceConfig& d : config_.devices) {
    auto unit = std::make_unique<Unit>();
    unit->device = VirtualDevice::Create(d.settings);
    unit->timing = d;
    units_.push_back(std::move(unit));
  }
}

PtyDeviceServer::~PtyDeviceServer() { Stop(); }

double PtyDeviceServer::Now() const { return SteadySeconds() - startedAt_; }

bool PtyDeviceServer::Start(std::string& error) {
  std::lock_guard lock(mutex_);
  // A joinable thread means the server is running; a second call changes nothing.
  if (thread_.joinable()) return true;
  startedAt_ = SteadySeconds();
  if (!linkFolder_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(linkFolder_, ec);
    if (ec) {
      error = "cannot create " + linkFolder_ + ": " + ec.message();
      return false;
    }
  }
  for (auto& unit : units_) {
    if (!linkFolder_.empty()) {
      if (!SafeLinkName(unit->device->name())) {
        error = "the name " + unit->device->name() + " cannot name a link";
        return false;
      }
      unit->link = (std::filesystem::path(linkFolder_) / unit->device->name()).string();
    }
    if (!Open(*unit, error)) return false;
  }
  // Both ends are non-blocking: the drain in Loop ends when the pipe is empty, and Wake does not
  // hang when it is full.
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  // Cleared before the thread exists, so a server that was stopped can start again.
  stopping_ = false;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void PtyDeviceServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stopping_ = true;
  }
  // The lock is released by now, because Loop needs it to see stopping_; joining while holding it
  // would deadlock.
  Wake();
  thread_.join();
  std::lock_guard lock(mutex_);
  // The descriptors are closed only after the join, when the thread can no longer be polling them.
  for (auto& unit : units_) Close(*unit);
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool PtyDeviceServer::Open(Unit& unit, std::string& error) {
  // O_NOCTTY keeps the terminal from becoming this process's controlling terminal, and O_NONBLOCK
  // lets Read take all there is and then return.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    if (master >= 0) ::close(master);
    return false;
  }
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) {
    error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
    ::close(master);
    return false;
  }
  const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (slave < 0 || tcgetattr(slave, &raw) != 0) {
    error = std::string("cannot open ") + name + ": " + std::strerror(errno);
    ::close(master);
    if (slave >= 0) ::close(slave);
    return false;
  }
  // Bytes pass as they are: no echo, no line editing, no translation of line ends.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  unit.master = master;
  unit.slave = slave;
  unit.terminal = name;
  // Half a frame left from before an unplug must not join the first bytes of the new connection.
  unit.splitter.Reset();
  ++unit.plug;
  if (!unit.link.empty()) {
    std::error_code ec;
    // A link left from an earlier run would make create_symlink fail; an error from the removal is
    // overwritten by the next call.
    std::filesystem::remove(unit.link, ec);
    std::filesystem::create_symlink(unit.terminal, unit.link, ec);
    if (ec) {
      error = "cannot link " + unit.link + ": " + ec.message();
      return false;
    }
  }
  return true;
}

void PtyDeviceServer::Close(Unit& unit) {
  if (unit.master < 0) return;
  ::close(unit.slave);
  ::close(unit.master);
  unit.master = unit.slave = -1;
  unit.terminal.clear();
  // Raised on closing too, so queued answers are void from this moment.
  ++unit.plug;
  if (!unit.link.empty()) {
    std::error_code ec;
    std::filesystem::remove(unit.link, ec);
  }
}

// An unplugged unit stays in the list with an empty terminal; with a link folder its link path is
// still given.
std::vector<PtyDeviceServer::Port> PtyDeviceServer::ports() const {
  std::lock_guard lock(mutex_);
  std::vector<Port> out;
  for (const auto& unit : units_)
    out.push_back({unit->device->name(), unit->terminal, unit->link.empty() ? unit->terminal : unit->link});
  return out;
}

// The caller holds mutex_.
PtyDeviceServer::Unit* PtyDeviceServer::ByName(const std::string& name) {
  for (auto& unit : units_)
    if (unit->device->name() == name) return unit.get();
  return nullptr;
}

bool PtyDeviceServer::Unplug(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    Unit* unit = ByName(name);
    if (!unit || unit->master < 0) return false;
    Close(*unit);
  }
  // The thread may still be polling the closed terminal, so it is woken to build its list anew.
  Wake();
  return true;
}

bool PtyDeviceServer::Replug(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    Unit* unit = ByName(name);
    std::string error;
    // Only an unplugged unit can be replugged; the reason for a failed opening is not passed on.
    if (!unit || unit->master >= 0 || !Open(*unit, error)) return false;
  }
  Wake();
  return true;
}

// A silent unit still processes commands, so its state moves on, but its answers are not queued.
// Answers queued before go out as usual.
void PtyDeviceServer::SetSilent(const std::string& name, bool silent) {
  std::lock_guard lock(mutex_);
  if (Unit* unit = ByName(name)) unit->silent = silent;
}

void PtyDeviceServer::Inject(const std::string& name, const std::string& bytes) {
  {
    std::lock_guard lock(mutex_);
    Unit* unit = ByName(name);
    if (!unit || unit->master < 0) return;
    const auto index = static_cast<std::size_t>(std::find_if(units_.begin(), units_.end(),
                                                             [unit](const auto& u) { return u.get() == unit; }) -
                                                units_.begin());
    // The bytes are due at once but are written by the server thread, like answers; the false
    // keeps them out of the reply count.
    due_.push_back({Now(), index, unit->plug, bytes, false});
  }
  Wake();
}

// Counts answers of which at least one byte was written.
std::uint64_t PtyDeviceServer::replies() const {
  std::lock_guard lock(mutex_);
  return replies_;
}

void PtyDeviceServer::Wake() {
  const char byte = 1;
  // A failed write can be ignored: a full pipe already holds a wake-up.
  if (wake_[1] >= 0) (void)!::write(wake_[1], &byte, 1);
}

void PtyDeviceServer::Loop() {
  std::vector<pollfd> fds;
  std::vector<std::size_t> owners;
  for (;;) {
    // With nothing queued, poll waits without limit until a command or a wake-up comes.
    int timeout = -1;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      WriteDue();
      // Both lists are rebuilt on each pass, since units may come and go; entry 0 is the wake
      // pipe, and its owner is only a filler that keeps the indexes aligned.
      fds.assign(1, pollfd{wake_[0], POLLIN, 0});
      owners.assign(1, 0);
      for (std::size_t i = 0; i < units_.size(); ++i)
        if (units_[i]->master >= 0) {
          fds.push_back({units_[i]->master, POLLIN, 0});
          owners.push_back(i);
        }
      if (!due_.empty()) {
        double next = due_.front().at;
        for (const Due& d : due_) next = std::min(next, d.at);
        // Rounded up, so 12.3 ms waits 13: rounding down would wake too early and spin until the
        // time came. Overdue entries give 0.
        timeout = std::max(0, static_cast<int>(std::ceil((next - Now()) * 1000.0)));
      }
    }
    // The mutex is free during the wait, so other threads can work; a signal just leads to another
    // pass.
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
    std::lock_guard lock(mutex_);
    if (fds[0].revents & POLLIN) {
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    // While poll waited, a unit may have been unplugged or given a new terminal, so its descriptor
    // is compared with the polled one before reading.
    for (std::size_t k = 1; k < fds.size(); ++k)
      if ((fds[k].revents & POLLIN) && units_[owners[k]]->master == fds[k].fd) Read(owners[k]);
  }
}

// Reads what the app wrote and schedules each unit's answer after its reply delay, in order.
void PtyDeviceServer::Read(std::size_t index) {
  Unit& unit = *units_[index];
  char buffer[1024];
  for (;;) {
    const ssize_t n = ::read(unit.master, buffer, sizeof buffer);
    // The usual way out is an empty non-blocking terminal; errors end the read as well.
    if (n <= 0) return;
    for (const std::string& frame : unit.splitter.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
      ParsedFrame parsed;
      // The firmware ignores what is damaged or meant for another unit.
      if (!ParseCommandFrame(frame, parsed) || parsed.receiver != unit.device->ReceiverId()) continue;
      const double now = Now();
      std::string reply = unit.device->Answer(parsed.payload, now);
      if (reply.empty() || unit.silent) continue;
      // The distribution needs its upper bound not below its lower one; a smaller maximum gives
      // the fixed minimum delay.
      std::uniform_real_distribution<double> delay(unit.timing.replyDelayMin,
                                                   std::max(unit.timing.replyDelayMin, unit.timing.replyDelayMax));
      // If the last answer is due at 10.3 and this one draws 10.2, it also becomes 10.3, so a unit
      // does not overtake itself.
      unit.lastReplyAt = std::max(now + delay(random_), unit.lastReplyAt);
      due_.push_back({unit.lastReplyAt, index, unit.plug, std::move(reply), true});
    }
  }
}

void PtyDeviceServer::WriteDue() {
  const double now = Now();
  // The sort is stable, so entries due at the same time keep the order in which they were queued.
  // The caller holds mutex_.
  std::stable_sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  auto it = due_.begin();
  for (; it != due_.end() && it->at <= now; ++it) {
    Unit& unit = *units_[it->unit];
    // An answer queued under plug 1 is dropped after an unplug and replug have made it 3, even
    // though the terminal is open again.
    if (unit.master < 0 || unit.plug != it->plug) continue;
    // A terminal nobody reads fills up; what does not fit is lost, as on a real line.
    if (::write(unit.master, it->bytes.data(), it->bytes.size()) > 0 && it->reply) ++replies_;
  }
  // Removes all that came due, including the entries skipped above.
  due_.erase(due_.begin(), it);
}

}  // namespace tx
