/*
 * Decides whether a name may stand as one segment of a server path, and words the refusal when it
 * may not. The prefixed form strips a fixed head and puts the remainder through the same segment
 * test.
 */
#include "publish/ServerNames.h"

namespace kv::publish {

bool IsServerPathSegment(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == u'/' || u == u'\\')
            return false;
    }
    return true;
}

bool IsPrefixedServerFolder(const QString& value, const QString& prefix)
{
    // The slash belongs to the head, so with the prefix "kvf" the value "kvfa/anna" fails, and
    // "kvf/a/b" fails on its second slash.
    const QString head = prefix + QLatin1Char('/');
    return value.startsWith(head) && IsServerPathSegment(value.mid(head.size()));
}

QString BadServerNameMessage(const QString& name)
{
    return QStringLiteral("\"%1\" cannot be used as a folder or user name on the server: use "
                          "one name of 1 to 64 characters without \"/\" or \"\\\".")
        .arg(name);
}

}  // namespace kv::publish
