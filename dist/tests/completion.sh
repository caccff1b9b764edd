# The installed bash completion of lumicor-cli offers its commands, options
# and values, and every option that `lumicor-cli --help` lists.
source "$(dirname "$0")/common.sh"
install_into "$work/prefix"
source "$work/prefix/share/bash-completion/completions/lumicor-cli"
[[ $(complete -p lumicor-cli) == *"-F _lumicor_cli"* ]] || fail "lumicor-cli has no completion"
# bash-completion loads a command's completion from the file of its name.
cmp -s "$work/prefix/share/bash-completion/completions/lumicor-cli" "$LUMICOR_SOURCE_DIR/dist/lumicor-cli.bash" \
    || fail "the completion file of lumicor-cli is not its own"

mkdir "$work/here"
cd "$work/here"
touch lamp1.csv lamp2.txt "with space.csv" plot.lumicor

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
lumicor-cli -|--cmf --help --observer --version
lumicor-cli xy -|--all --cmf --format --no-header --observer --white
lumicor-cli xy --observer 19|1931-2 1964-10
lumicor-cli xy --all --white |d65 e
lumicor-cli xy --white = d|d65
lumicor-cli xy --white e |lamp1.csv lamp2.txt plot.lumicor with space.csv
lumicor-cli xy --format |csv json tsv
lumicor-cli xy --format j|json
lumicor-cli render --type |bmp emf jpeg pdf png svg wmf
lumicor-cli render --type s|svg
lumicor-cli render --d|--daylight --diagram --document
lumicor-cli render --s|--save-document --size --spectra --spectrum --standard
lumicor-cli render --document p|plot.lumicor
lumicor-cli render --p|--planckian --plot-color --point --primaries
lumicor-cli render --t|--type
lumicor-cli render --fill |full gamut none
lumicor-cli render --fill g|gamut
lumicor-cli render --fill = g|gamut
lumicor-cli render --fill =|full gamut none
lumicor-cli render --diagram |uv xy
lumicor-cli render --standard p|pal-secam
lumicor-cli render --standard d|dci-p3 display-p3
lumicor-cli render --primaries |
lumicor-cli --primaries 0.64,0.33,0.3,0.6,0.15,0.06 |render xy
lumicor-cli render --labels a|attached
lumicor-cli render --size |
lumicor-cli render --x-caption xy --|--axis-color --background --cmf --daylight --diagram --document --fill --labels --normalise --observer --planckian --plot-color --point --primaries --save-document --size --spectra --spectrum --standard --type --wavelength-labels --x-caption --y-caption
lumicor-cli --cmf xy |render xy
lumicor-cli --cmf = xy |render xy
lumicor-cli xy lamp|lamp1.csv lamp2.txt
lumicor-cli render --spectrum w|with space.csv
CASES
[ "$failures" -eq 0 ] || fail "$failures completions were wrong"

# Every option of the tool is offered somewhere.
help=$("$build/run/lumicor-cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u | paste -sd ' ')
offered=$({ offers "lumicor-cli -"; offers "lumicor-cli xy -"; offers "lumicor-cli render -"; } | tr ' ' '\n' | sort -u | paste -sd ' ')
[ "$help" = "$offered" ] || fail "--help lists '$help', the completion offers '$offered'"

# The values offered are those the tool takes, as its own error message lists them.
for option in --standard --fill --labels --type --observer --diagram; do
    accepted=$("$build/run/lumicor-cli" render "$option" '?' out.png 2>&1 >/dev/null | sed -n 's/.* is not one of //p' | tr '|' '\n' | sort | paste -sd ' ' || true)
    offered=$(offers "lumicor-cli render $option ")
    [ "$accepted" = "$offered" ] || fail "$option: the tool takes '$accepted', the completion offers '$offered'"
done
for option in --white --format; do
    accepted=$("$build/run/lumicor-cli" xy --all "$option" '?' lamp1.csv 2>&1 >/dev/null | sed -n 's/.* is not one of //p' | tr '|' '\n' | sort | paste -sd ' ' || true)
    offered=$(offers "lumicor-cli xy --all $option ")
    [ "$accepted" = "$offered" ] || fail "$option: the tool takes '$accepted', the completion offers '$offered'"
done
