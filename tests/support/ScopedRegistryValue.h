#pragma once
// One registry value that a test writes or hides, put back as it was when the test is done.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock::fixtures {

class ScopedRegistryValue {
public:
    // `root`\`key`, value `name`, in `view` (KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0). Remembers
    // the value as it is now; nothing is changed until Set or Remove.
    ScopedRegistryValue(HKEY root, REGSAM view, std::wstring key, std::wstring name);
    // Puts the remembered value back, or removes the value when there was none, then deletes
    // the keys Set had to create (those left empty).
    ~ScopedRegistryValue();
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

    // Writes the value as raw bytes of `type`, creating missing keys.
    void Set(DWORD type, const std::vector<BYTE>& data);
    // Writes text of REG_SZ or REG_EXPAND_SZ with its terminating NUL and `extraNuls` more.
    void SetText(DWORD type, std::wstring_view text, int extraNuls = 0);
    // Removes the value, if there is one.
    void Remove();

private:
    struct Value {
        DWORD type;
        std::vector<BYTE> data;
    };

    HKEY root_;
    REGSAM view_;
    std::wstring key_;
    std::wstring name_;
    std::optional<Value> earlier_;
    // Keys Set created, outermost first.
    std::vector<std::wstring> createdKeys_;
};

// Several registry values a test changes, put back in the reverse order of their changes, so
// that each key is deleted only after everything written below it is gone.
class RegistryChanges {
public:
    RegistryChanges() = default;
    ~RegistryChanges();
    RegistryChanges(const RegistryChanges&) = delete;
    RegistryChanges& operator=(const RegistryChanges&) = delete;

    // A new ScopedRegistryValue owned until this object ends.
    ScopedRegistryValue& Value(HKEY root, REGSAM view, std::wstring key, std::wstring name);

private:
    std::vector<std::unique_ptr<ScopedRegistryValue>> values_;
};

// Whether `root`\`key` exists in `view`.
bool RegistryKeyExists(HKEY root, REGSAM view, const std::wstring& key);

}  // namespace wingdock::fixtures
