#!/bin/sh
# Copies the Tango icons the program uses (public domain, Debian package tango-icon-theme) into
# resources/icons under the names the program looks them up by. Run it again after changing the
# table; the copied files are committed, so building never needs the package.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
theme=/usr/share/icons/Tango
[ -d "$theme" ] || { echo "install tango-icon-theme first" >&2; exit 1; }
while read -r name source; do
    [ -n "$name" ] || continue
    for size in 16 32; do
        mkdir -p "$here/icons/$size"
        cp "$theme/${size}x${size}/$source.png" "$here/icons/$size/$name.png"
    done
done <<'TABLE'
new actions/document-new
open actions/document-open
save actions/document-save
save-as actions/document-save-as
exit actions/system-log-out
add actions/list-add
import status/network-receive
filters categories/preferences-system
post-proc apps/accessories-text-editor
run-filter actions/media-playback-start
batch-filter actions/media-seek-forward
word-split actions/edit-cut
misspell apps/accessories-character-map
export mimetypes/text-x-generic
export-source mimetypes/x-office-document
remove-list actions/list-remove
clone-list actions/edit-copy
dictionary mimetypes/x-office-address-book
lowercase actions/format-justify-left
remove-spaces actions/format-justify-fill
insert-hyphens actions/format-indent-more
remove-hyphens actions/format-indent-less
delete-all actions/edit-clear
delete actions/edit-delete
duplicates actions/edit-find-replace
compare-lists actions/mail-send-receive
themes apps/preferences-desktop-theme
table-font apps/preferences-desktop-font
find actions/edit-find
copy actions/edit-copy
select-all actions/edit-select-all
open-browser apps/internet-web-browser
help apps/help-browser
new-list-on-run actions/tab-new
allow-words mimetypes/text-x-generic
allow-idn apps/preferences-desktop-locale
sort actions/go-top
mark-unsplit status/dialog-warning
mark-one-letter emblems/emblem-favorite
list-tab mimetypes/x-office-spreadsheet
status-total mimetypes/x-office-spreadsheet
status-selected actions/edit-select-all
watch actions/system-search
app categories/applications-internet
TABLE
cp "$theme/scalable/categories/applications-internet.svg" "$here/icons/zantry.svg"
{
    echo "The icons in this folder are from the Tango Desktop Project (tango-icon-theme),"
    echo "released into the public domain. resources/tools/import-tango-icons.sh copies them."
} > "$here/icons/COPYING"
# The resource list that compiles them into the program.
{
    echo '<!DOCTYPE RCC><RCC version="1.0">'
    echo '<qresource prefix="/icons">'
    for f in "$here"/icons/16/*.png "$here"/icons/32/*.png; do
        rel=${f#"$here"/}
        echo "    <file alias=\"${rel#icons/}\">$rel</file>"
    done
    echo '    <file alias="zantry.svg">icons/zantry.svg</file>'
    echo '</qresource>'
    echo '</RCC>'
} > "$here/icons.qrc"
