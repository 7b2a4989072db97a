/*
 * Adapts the throwing file functions to results a caller can test: exceptions become a read state
 * or false, and their details are dropped.
 */
#include "shell/SettingsFileStore.h"

#include "common/ErrorNumber.h"
#include "common/FileAccess.h"

#include <exception>

SettingsFileStore::Contents DiskSettingsFileStore::ReadBytes(const QString& path, qint64 maxBytes) const
{
    try {
        return {ReadState::Read, ReadFileBytes(path, maxBytes)};
    } catch (const AppError& e) {
        // Only these two error numbers mean there is no file; any other reports Unreadable, so
        // callers can tell the cases apart.
        const bool missing = e.number() == ErrorNumber::FileNotFound || e.number() == ErrorNumber::PathNotFound;
        return {missing ? ReadState::Missing : ReadState::Unreadable, {}};
    } catch (const std::exception&) {
        return {ReadState::Unreadable, {}};
    }
}

bool DiskSettingsFileStore::ReplaceBytes(const QString& path, const QByteArray& bytes)
{
    try {
        ReplaceFileBytes(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
