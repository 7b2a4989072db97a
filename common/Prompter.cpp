/*
 * Completes the path typed in a save dialog with the chosen filter's suffix.
 */
#include "common/Prompter.h"

QString NameWithDefaultSuffix(const FileDialogRequest& request, const QString& typed, int filter)
{
    // A filter index outside the list gives an empty suffix, so the path returns as typed.
    const QString suffix = request.defaultSuffixes.value(filter);
    const QString name = typed.mid(typed.lastIndexOf(u'/') + 1);
    if (request.mode != FileDialogRequest::Mode::Save || suffix.isEmpty() || name.isEmpty())
        return typed;
    // The toolkit's own rule: a name without any dot.
    if (!name.contains(u'.'))
        return typed + u'.' + suffix;
    if (!request.suffixUnlessKnown)
        return typed;
    for (const QString& known : request.defaultSuffixes)
        if (!known.isEmpty() && name.endsWith(u'.' + known, Qt::CaseInsensitive))
            return typed;
    // With suffix "txt", "a.b." becomes "a.b.txt", not "a.b..txt".
    return name.endsWith(u'.') ? typed + suffix : typed + u'.' + suffix;
}
