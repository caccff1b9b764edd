# The installed bash completion of lumicor-cli offers its commands, options
# and values, and every option that `lumicor-cli --help` lists.
source "$(dirname "$0")/common.sh"
install_into "$work/prefix"
source "$work/prefix/share/bash-completion/completions/lumicor-cli"
[[ $(complete -p lumicor-cli) == *"-F _lumicor_cli"* ]] || fail "lumicor-cli has no completion"

mkdir "$work/here"
cd "$work/here"
touch lamp1.csv lamp2.txt "with space.csv"

# Completes the last word of a command line; prints the offers sorted, space-separated.
offers()
{
    # As in an interactive shell.
    set +eu
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _lumicor_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
    set -eu
}

failures=0
while IFS='|' read -r line want; do
    got=$(offers "$line")
    if [ "$got" != "$want" ]; then
        echo "'$line': offered '$got', expected '$want'" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
lumicor-cli |render xy
lumicor-cli r|render
lumicor-cli -|--cmf --help --version
lumicor-cli xy -|--cmf
lumicor-cli render --s|--size --spectrum --standard
lumicor-cli render --fill |full gamut none
lumicor-cli render --fill g|gamut
lumicor-cli render --fill = g|gamut
lumicor-cli render --fill =|full gamut none
lumicor-cli render --standard p|pal-secam
lumicor-cli render --labels a|attached
lumicor-cli render --size |
lumicor-cli render --x-caption xy --|--axis-color --background --cmf --fill --labels --plot-color --point --size --spectrum --standard --x-caption --y-caption
lumicor-cli --cmf xy |render xy
lumicor-cli --cmf = xy |render xy
lumicor-cli xy lamp|lamp1.csv lamp2.txt
lumicor-cli render --spectrum w|with space.csv
CASES
[ "$failures" -eq 0 ] || fail "$failures completions were wrong"

# Every option of the tool is offered somewhere.
help=$("$build/run/lumicor-cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u | paste -sd ' ')
offered=$({ offers "lumicor-cli -"; offers "lumicor-cli render -"; } | tr ' ' '\n' | sort -u | paste -sd ' ')
[ "$help" = "$offered" ] || fail "--help lists '$help', the completion offers '$offered'"
