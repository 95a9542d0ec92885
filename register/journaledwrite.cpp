// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaledwrite.h"

#include "backups.h"
#include "strman/cp1253.h"

namespace Register {
namespace {

// The backups, before the register is written.
std::optional<QString> backUp(const QString &path, const Journal::Change &change)
{
    if (auto failure = Backups::BeforeChange(path))
        return Cp1253::decode(*failure);
    // An import or a restore replaces much at once: the register as it was
    // is kept whatever the day's copy holds.
    if (change.kind == Journal::Kind::Import || change.kind == Journal::Kind::Restore) {
        if (auto failure = Backups::ExtraCopy(path))
            return Cp1253::decode(*failure);
    }
    return std::nullopt;
}

} // namespace

Written JournaledReplace(const QString &path, const Journal::Change &change, std::string_view before,
                         std::string_view after, const FileAccess &access)
{
    Written w;
    if ((w.refusal = backUp(path, change)))
        return w;
    Journal::Record(path, change, before, after);
    w.failure = RewriteAs(path, after, access);
    return w;
}

Written JournaledRewrite(const QString &path, const Journal::Change &change, std::string_view before,
                         std::string_view content, const std::optional<LineSpan> &removed,
                         std::optional<std::string_view> appended, const FileAccess &access)
{
    // Refused before anything is written or recorded, as RewriteWithout refuses it.
    if (appended) {
        const std::size_t cut = removed ? removed->next - removed->begin : 0;
        if (content.size() - cut + appended->size() + 2 > RegisterSizeLimit())
            return Written{std::nullopt, WouldPassLimitText(path)};
    }
    return JournaledReplace(path, change, before, RewrittenContent(content, removed, appended), access);
}

Written JournaledAppend(const QString &path, const Journal::Change &change, std::string_view before,
                        std::string_view line, const FileAccess &access)
{
    Written w;
    // As AppendLine will write it: the line added after the register's
    // bytes, or the whole rewritten with it; refused as AppendLine refuses it.
    const std::string added = AppendedBytes(before, line);
    if (before.size() + added.size() > RegisterSizeLimit()) {
        w.failure = WouldPassLimitText(path);
        return w;
    }
    if ((w.refusal = backUp(path, change)))
        return w;
    if (AppendsInPlace(before.size(), added.size()))
        Journal::RecordAppend(path, change, before, added);
    else
        Journal::Record(path, change, before, RewrittenContent(before, std::nullopt, line));
    w.failure = AppendLine(path, line, access);
    return w;
}

} // namespace Register
