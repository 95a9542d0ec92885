// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaledwrite.h"

#include "backups.h"
#include "strman/cp1253.h"

namespace Register {
namespace {

// The backups and the record of the change, before the register is written.
std::optional<QString> beforeWriting(const QString &path, const Journal::Change &change,
                                     std::string_view before, std::string_view after)
{
    if (auto failure = Backups::BeforeChange(path))
        return Cp1253::decode(*failure);
    // An import or a restore replaces much at once: the register as it was
    // is kept whatever the day's copy holds.
    if (change.kind == Journal::Kind::Import || change.kind == Journal::Kind::Restore) {
        if (auto failure = Backups::ExtraCopy(path))
            return Cp1253::decode(*failure);
    }
    Journal::Record(path, change, before, after);
    return std::nullopt;
}

} // namespace

Written JournaledReplace(const QString &path, const Journal::Change &change, std::string_view before,
                         std::string_view after, const FileAccess &access)
{
    Written w;
    if ((w.refusal = beforeWriting(path, change, before, after)))
        return w;
    w.failure = RewriteAs(path, after, access);
    return w;
}

Written JournaledRewrite(const QString &path, const Journal::Change &change, std::string_view before,
                         std::string_view content, const std::optional<LineSpan> &removed,
                         std::optional<std::string_view> appended, const FileAccess &access)
{
    return JournaledReplace(path, change, before, RewrittenContent(content, removed, appended), access);
}

Written JournaledAppend(const QString &path, const Journal::Change &change, std::string_view before,
                        std::string_view line, const FileAccess &access)
{
    Written w;
    const std::string added = AppendedBytes(before, line);
    // What AppendLine will make of the register: the line added after its
    // bytes, or the whole rewritten.
    const std::string after = AppendsInPlace(before.size(), added.size())
        ? std::string(before) + added
        : RewrittenContent(before, std::nullopt, line);
    if ((w.refusal = beforeWriting(path, change, before, after)))
        return w;
    w.failure = AppendLine(path, line, access);
    return w;
}

} // namespace Register
