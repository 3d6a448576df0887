#!/usr/bin/env bash
# The folder graph holds by itself. Every #include of a product source file is
# resolved to the file it names, as the compiler finds it (beside the including file,
# then from the tree's root), so "../" and "folder/../" forms count as the folder they
# reach; and it must be a file of a folder that the file's CMake target links, or of
# the toolkit only when that target links the toolkit:
#   - the edges are the target_link_libraries lines of the folders' CMakeLists.txt (a
#     file belongs to the target that lists it, otherwise to fatigue_<folder>), followed
#     through PUBLIC links; nothing else writes them down;
#   - a Qt header, in any spelling (<QString>, <qstring.h>, <QtCore/qstring.h>), or
#     QCustomPlot's, needs a link to Qt; a widget header needs Qt6::Widgets;
#   - no product file includes anything of bench/, tests/ or fuzz/, nor a header
#     that is in no folder of the tree or the build's generated headers.
# Prints each forbidden include and fails when there is one.
#   IncludeRule.sh [ROOT [QT_HEADERS [GENERATED]]]
# ROOT: the source tree; QT_HEADERS: the folder of Qt's module header folders
# (QtCore/, QtWidgets/, ...); GENERATED: the build's folder of generated headers.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
qt=${2:+$(realpath -m "$2")}
generated=${3:+$(realpath -m "$3")}
cd "$root"

# Folders that are not part of the product: they may reach into anything.
outside=" tests bench fuzz build "

# --- the targets: their sources and their links -----------------------------
declare -A target_of   # source file (from the root) -> target
declare -A links       # target -> " PUBLIC-or-PRIVATE links "
declare -A public      # target -> " PUBLIC links "

# The commands of a CMakeLists.txt, one a line, comments gone.
commands() {
    sed -e 's/#.*$//' "$1" | tr '\n' ' ' | grep -oE '[a-z_]+\([^)]*\)' || true
}

while IFS= read -r lists; do
    dir=${lists%/CMakeLists.txt}
    while IFS= read -r cmd; do
        name=${cmd%%(*}
        read -ra args <<<"${cmd#*(}"
        args[-1]=${args[-1]%)}
        [ ${#args[@]} -gt 0 ] && [ -n "${args[-1]}" ] || unset 'args[-1]'
        target=${args[0]:-}
        case "$name" in
        add_library | add_executable | target_sources)
            for a in "${args[@]:1}"; do
                [[ "$a" == *.cpp || "$a" == *.h ]] && [[ "$a" != *'$'* ]] && target_of["$dir/$a"]=$target
            done
            ;;
        target_link_libraries)
            scope=PUBLIC
            for a in "${args[@]:1}"; do
                case "$a" in
                PUBLIC | INTERFACE) scope=PUBLIC ;;
                PRIVATE) scope=PRIVATE ;;
                *)
                    links[$target]="${links[$target]:- } $a "
                    [ $scope = PUBLIC ] && public[$target]="${public[$target]:- } $a "
                    ;;
                esac
            done
            ;;
        esac
    done < <(commands "$lists")
done < <(find . -mindepth 2 -maxdepth 2 -name CMakeLists.txt -printf '%P\n' | sort)

# Everything a target reaches: its own links and, through them, their public ones.
declare -A reach
reach_of() {
    local target=$1 seen=" " todo=" ${links[$1]:-} " next
    while [ -n "${todo// /}" ]; do
        read -r next _ <<<"$todo"
        todo=" ${todo#*" $next "} "
        [[ "$seen" == *" $next "* ]] && continue
        seen="$seen$next "
        todo="$todo ${public[$next]:-} "
    done
    reach[$target]=$seen
}

# --- the toolkit's headers ----------------------------------------------------
declare -A qt_module   # header name or module/name -> module
qt_headers=0
if [ -n "$qt" ] && [ -d "$qt" ]; then
    while IFS= read -r h; do
        qt_module["${h##*/}"]=${h%%/*}
        qt_module["$h"]=${h%%/*}
        qt_headers=$((qt_headers + 1))
    done < <(cd "$qt" && find . -mindepth 2 -maxdepth 2 -type f -printf '%P\n')
fi

# The Qt module of an angle-bracket include in REPLY, "" when it is none of the toolkit's.
toolkit_module() {
    local name=$1
    REPLY=""
    if [ "$name" = qcustomplot.h ]; then
        REPLY=QCustomPlot
    elif [ -n "${qt_module[$name]+x}" ]; then
        REPLY=${qt_module[$name]}
    elif [ $qt_headers -eq 0 ] && [[ "$name" =~ ^(Qt[A-Za-z]+/)?(Q[A-Z][A-Za-z]*|q[a-z0-9_]+\.h)$ ]]; then
        REPLY=Qt # no Qt headers to look at: Qt's naming tells
    fi
}

# The path $1 with "." and "name/.." taken out, in REPLY (no process per include).
normalize() {
    local IFS=/ part
    local -a parts out=()
    read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case "$part" in
        '' | .) ;;
        ..) if [ ${#out[@]} -gt 0 ] && [ "${out[-1]}" != .. ]; then unset 'out[-1]'; else out+=(..); fi ;;
        *) out+=("$part") ;;
        esac
    done
    REPLY="${out[*]}"
}

# --- the check ----------------------------------------------------------------
failed=0
fail() {
    echo "$1"
    failed=1
}

while IFS= read -r file; do
    folder=${file%%/*}
    [[ "$outside" == *" $folder "* ]] && continue
    target=${target_of[$file]:-fatigue_$folder}
    [ -n "${reach[$target]+x}" ] || reach_of "$target"
    allowed=" $folder "
    for t in ${reach[$target]}; do
        f=${t#fatigue_}
        [ "$f" != "$t" ] && [ -d "$f" ] && allowed="$allowed$f "
    done
    # Either kind of include, with its line: "line:<name>" or "line:\"name\"".
    while IFS=: read -r line written; do
        name=${written:1:${#written}-2}
        resolved=""
        if [ "${written:0:1}" = '"' ]; then
            for base in "${file%/*}" .; do
                normalize "$base/$name"
                candidate=$REPLY
                if [ -f "$candidate" ]; then
                    resolved=$candidate
                    break
                fi
            done
            if [ -z "$resolved" ]; then
                [[ "$name" == *.moc ]] && continue # the meta-object compiler's output
                [ -n "$generated" ] && [ -f "$generated/$name" ] && continue
                fail "$file:$line: includes \"$name\", which is no file of the tree"
                continue
            fi
        else
            normalize "$name"
            candidate=$REPLY
            if [[ "$candidate" != ../* ]] && [ -f "$candidate" ]; then
                resolved=$candidate
            else
                toolkit_module "$name"
                module=$REPLY
                [ -z "$module" ] && continue # the system's or a library's
                if [[ " ${reach[$target]} " != *" Qt6::"* && " ${reach[$target]} " != *" QCustomPlot"* ]]; then
                    fail "$file:$line: includes <$name> of the toolkit ($target links no Qt)"
                elif [ "$module" = QtWidgets ] && [[ " ${reach[$target]} " != *" Qt6::Widgets "* ]]; then
                    fail "$file:$line: includes the widget header <$name> ($target links no Qt6::Widgets)"
                fi
                continue
            fi
        fi
        to=${resolved%%/*}
        [ "$resolved" = "$to" ] && to=.
        if [[ "$allowed" != *" $to "* ]]; then
            shown=$name
            [ "$resolved" != "$name" ] && shown="$name (that is $resolved)"
            fail "$file:$line: includes $shown ($target does not link $to)"
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
             sed -E 's/^([0-9]+):[^"<]*(["<][^">]+[">]).*/\1:\2/')
    # A class with the meta-object macro is the toolkit's, whatever it includes.
    if grep -qE '^[[:space:]]*Q_OBJECT' "$file" && [[ " ${reach[$target]} " != *" Qt6::"* ]]; then
        fail "$file: a Qt class in $target, which links no Qt"
    fi
done < <(find . \( -path ./.git -o -path './build*' -o -path ./tests \) -prune -o \
              -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort)

[ $failed -eq 0 ] && echo "every include follows the folder graph"
exit $failed
