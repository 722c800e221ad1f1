#!/usr/bin/env bash
# Writes a program's manual page from its own --help (and, for velmora-cli, every command's --help), so the page
# never tells other options than the program takes: make-man.sh PROGRAM NAME VERSION DATE "SUMMARY" OUT.1.gz
set -euo pipefail
program=$1 name=$2 version=$3 date=$4 summary=$5 out=$6
# The programs read no settings for --help, but keep them away from the user's anyway.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch" XDG_DATA_HOME="$scratch" XDG_RUNTIME_DIR="$scratch"

# Help text to roff: indented rows (options, commands) stay as written, other lines are filled as paragraphs.
to_roff() {
    sed -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/' -e 's/-/\\-/g' | awk '
        /^[ \t]*$/ { if (nf) { print ".fi"; nf = 0 } print ".PP"; next }
        /^  / { if (!nf) { print ".nf"; nf = 1 } print; next }
        /^Usage:/ { if (nf) { print ".fi"; nf = 0 } print; print ".br"; next }
        { if (nf) { print ".fi"; nf = 0 } print }
        END { if (nf) print ".fi" }'
}

{
    echo ".TH $(echo "$name" | tr '[:lower:]' '[:upper:]') 1 \"$date\" \"Personal Velmora $version\" \"User Commands\""
    echo ".SH NAME"
    echo "$name \\- $summary"
    echo ".SH DESCRIPTION"
    "$program" --help 2>/dev/null | sed "s#^Usage: [^ ]*#Usage: $name#" | to_roff
    if [ "$name" = velmora-cli ]; then
        echo ".SH COMMANDS"
        commands=$("$program" --help 2>/dev/null | awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { exit }')
        for command in $commands; do
            echo ".SS $command"
            "$program" "$command" --help 2>/dev/null | sed "s#^Usage: [^ ]* [^ ]*#Usage: $name $command#" | to_roff
        done
    fi
    echo ".SH SEE ALSO"
    if [ "$name" = velmora ]; then echo ".BR velmora\\-cli (1)"; else echo ".BR velmora (1)"; fi
} | gzip -9n >"$out"
