#!/bin/sh
# Writes the manual page of zantry-cli from the built program's own help: the overview for the
# synopsis and options, and each command's --help for the COMMANDS section, so the page lists
# exactly the commands the binary has.
set -eu
cli=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The overview names one command per line after its "Commands" heading.
"$cli" --help | sed -n '/^Commands/,$p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' > "$work/commands"

# Roff reads a leading '.' or "'" as a request and '\' as an escape; '-' would print as a
# hyphen that cannot be pasted back into a shell.
roff_escape() {
    sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

{
    cat "$here/zantry-cli.h2m"
    echo '[COMMANDS]'
    while read -r name; do
        echo ".SS $name"
        echo '.nf'
        "$cli" "$name" --help | roff_escape
        echo '.fi'
    done < "$work/commands"
} > "$work/include.h2m"

help2man --no-info --no-discard-stderr --section=1 \
    --name="process lists of domain names in scripts and pipelines" \
    --include="$work/include.h2m" --output="$out" "$cli"
