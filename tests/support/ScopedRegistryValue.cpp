#include "support/ScopedRegistryValue.h"

#include <stdexcept>

#include "engine/base/UniqueHandle.h"

namespace wingdock::fixtures {
namespace {

RegistryKey OpenKey(HKEY root, REGSAM view, const std::wstring& key, REGSAM access) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, access | view, &opened) != ERROR_SUCCESS) {
        return RegistryKey();
    }
    return RegistryKey(opened);
}

void Fail(const char* what, LSTATUS status) {
    throw std::runtime_error(std::string(what) + " failed with error " + std::to_string(status));
}

}  // namespace

bool RegistryKeyExists(HKEY root, REGSAM view, const std::wstring& key) {
    return OpenKey(root, view, key, KEY_QUERY_VALUE).Valid();
}

ScopedRegistryValue::ScopedRegistryValue(HKEY root, REGSAM view, std::wstring key, std::wstring name)
    : root_(root), view_(view), key_(std::move(key)), name_(std::move(name)) {
    const RegistryKey opened = OpenKey(root_, view_, key_, KEY_QUERY_VALUE);
    if (!opened) {
        return;
    }
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    if (RegQueryValueExW(opened.Get(), name_.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
        return;
    }
    Value value{type, std::vector<BYTE>(bytes)};
    const LSTATUS status =
        RegQueryValueExW(opened.Get(), name_.c_str(), nullptr, &value.type, value.data.data(), &bytes);
    if (status != ERROR_SUCCESS) {
        Fail("reading the registry value to restore", status);
    }
    value.data.resize(bytes);
    earlier_ = std::move(value);
}

ScopedRegistryValue::~ScopedRegistryValue() {
    if (earlier_) {
        try {
            Set(earlier_->type, earlier_->data);
        } catch (const std::exception&) {
            // A destructor cannot report; the test prefix is the test's own.
        }
    } else {
        Remove();
    }
    for (auto key = createdKeys_.rbegin(); key != createdKeys_.rend(); ++key) {
        RegDeleteKeyExW(root_, key->c_str(), view_, 0);
    }
}

void ScopedRegistryValue::Set(DWORD type, const std::vector<BYTE>& data) {
    // Note which keys along the path are missing, so they can be deleted again.
    for (size_t end = key_.find(L'\\');; end = key_.find(L'\\', end + 1)) {
        const std::wstring prefix = key_.substr(0, end);
        if (!RegistryKeyExists(root_, view_, prefix)) {
            createdKeys_.push_back(prefix);
        }
        if (end == std::wstring::npos) {
            break;
        }
    }
    HKEY created = nullptr;
    LSTATUS status = RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | view_,
                                     nullptr, &created, nullptr);
    if (status != ERROR_SUCCESS) {
        Fail("creating the registry key", status);
    }
    const RegistryKey owner(created);
    status = RegSetValueExW(owner.Get(), name_.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
    if (status != ERROR_SUCCESS) {
        Fail("writing the registry value", status);
    }
}

void ScopedRegistryValue::SetText(DWORD type, std::wstring_view text, int extraNuls) {
    std::wstring stored(text);
    stored.append(static_cast<size_t>(extraNuls) + 1, L'\0');
    const auto* bytes = reinterpret_cast<const BYTE*>(stored.data());
    Set(type, std::vector<BYTE>(bytes, bytes + stored.size() * sizeof(wchar_t)));
}

void ScopedRegistryValue::Remove() {
    const RegistryKey opened = OpenKey(root_, view_, key_, KEY_SET_VALUE);
    if (opened) {
        RegDeleteValueW(opened.Get(), name_.c_str());
    }
}

RegistryChanges::~RegistryChanges() {
    while (!values_.empty()) {
        values_.pop_back();
    }
}

ScopedRegistryValue& RegistryChanges::Value(HKEY root, REGSAM view, std::wstring key, std::wstring name) {
    values_.push_back(std::make_unique<ScopedRegistryValue>(root, view, std::move(key), std::move(name)));
    return *values_.back();
}

}  // namespace wingdock::fixtures
