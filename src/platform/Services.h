#pragma once
// Platform services by interface type: the app and tests register the implementations
// they chose (real, simulated or recorded), components look them up.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tx {

class Services {
 public:
  // Registers a service that the registry does not own.
  template <class Interface>
  void Set(Interface* service) {
    entries_[typeid(Interface)] = Entry{service, nullptr};
  }
  // Registers a service that the registry owns.
  template <class Interface, class Impl>
  Impl* Own(std::unique_ptr<Impl> service) {
    Impl* raw = service.get();
    Interface* asInterface = raw;
    entries_[typeid(Interface)] = Entry{asInterface, std::shared_ptr<void>(std::move(service))};
    return raw;
  }
  // The service, or null when none was registered.
  template <class Interface>
  Interface* Get() const {
    auto it = entries_.find(typeid(Interface));
    return it == entries_.end() ? nullptr : static_cast<Interface*>(it->second.service);
  }

 private:
  struct Entry {
    void* service = nullptr;
    std::shared_ptr<void> owned;
  };
  std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace tx
