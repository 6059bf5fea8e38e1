/*
 * Generates a PHP script that asks for a password, saves it, and reads the password back out of
 * such a script. Saving checks the link name first and replaces an existing file only at the final
 * commit. PhpStringBody and PasswordFromPage are a pair: one adds the escapes that the other
 * removes, so a change to either must be matched in the other.
 */
#include "web/PasswordPage.h"

#include <QSaveFile>

namespace kv::web {

bool IsPasswordLinkName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    // Only ASCII letters and digits, "-" and "_" pass. Dots and slashes fail, so a name cannot
    // lead into another folder.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString PhpStringBody(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // Dropping line breaks keeps the password assignment on one line, which PasswordFromPage
        // needs because it reads line by line.
        if (c == u'\r' || c == u'\n')
            continue;
        // Each of these gets one backslash in front: a$b becomes a\$b.
        if (c == u'\\' || c == u'"' || c == u'$')
            out += u'\\';
        out += c;
    }
    return out;
}

QByteArray PasswordPageText(const QString& password, const QString& target)
{
    // The password assignment has to stay ahead of the hash_equals line, which also holds
    // "$password", because PasswordFromPage takes the first line with that text.
    const QString lines[] = {
        QStringLiteral("<?php"),
        QStringLiteral("$password = \"") + PhpStringBody(password) + QStringLiteral("\";"),
        QStringLiteral("if(isset($_POST[\"submit\"])){"),
        QStringLiteral("  if(hash_equals((string)$password, (string)($_POST[\"password\"] ?? \"\"))){"),
        QStringLiteral("      header(\"Location: ") + PhpStringBody(target) + QStringLiteral("\");"),
        QStringLiteral("      } else {"),
        QStringLiteral("      echo \"") + QLatin1String(kWrongPasswordText) + QStringLiteral("\";"),
        QStringLiteral("      }"),
        QStringLiteral("} else {"),
        QStringLiteral("//SHOW FORM"),
        QStringLiteral("  ?><form method=\"post\">"),
        QStringLiteral("      Enter Password: <input type=\"password\" name=\"password\" />"),
        QStringLiteral("      <input type=\"submit\" name=\"submit\" />"),
        QStringLiteral("  </form><?php"),
        QStringLiteral("}"),
        QStringLiteral("?>"),
    };
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + '\n';
    return out;
}

bool WritePHPPasswordFile(const QString& folder, const QString& password, const QString& target,
                          const QString& linkName)
{
    if (!IsPasswordLinkName(linkName))
        return false;
    // QSaveFile collects the data in a temporary file and puts it in place on commit, so a failure
    // before that keeps the older script.
    QSaveFile file(folder + linkName + QStringLiteral(".php"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = PasswordPageText(password, target);
    // A short write skips the commit, and the unfinished data is then discarded.
    return file.write(text) == text.size() && file.commit();
}

QString PasswordFromPage(const QByteArray& script)
{
    const QString text = QString::fromUtf8(script);
    for (const QString& line : text.split(u'\n')) {
        if (!line.contains(QStringLiteral("$password")))
            continue;
        // The literal after the first "=": from its opening quote to the first quote that
        // no backslash escapes.
        const qsizetype eq = line.indexOf(u'=');
        const qsizetype open = eq < 0 ? -1 : line.indexOf(u'"', eq);
        if (open < 0)
            return {};
        QString out;
        for (qsizetype i = open + 1; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == u'"')
                return out;
            // Only the three escapes that PhpStringBody writes are undone; a backslash before any
            // other character stays as text. Skipping the escaped character keeps an escaped quote
            // from ending the literal: a\"b is read as a"b.
            if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line[i + 1];
                if (next == u'\\' || next == u'"' || next == u'$') {
                    out += next;
                    ++i;
                    continue;
                }
            }
            out += c;
        }
        // Reached when the line ends without a closing quote; what was read so far is the answer.
        return out;
    }
    return {};
}

}  // namespace kv::web
