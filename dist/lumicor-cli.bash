# Bash completion for lumicor-cli: its commands, options and their values.
# Written without the bash-completion library's helpers, so it also works
# when only this file is sourced.

_lumicor_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--fill=gamut" arrives as three words, since "=" breaks words.
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    local valued="--cmf --size --standard --primaries --fill --diagram --labels --point --spectrum --background --axis-color --plot-color --x-caption --y-caption --white --document --save-document --format --type --observer --normalise"
    local command="" word i
    # The command is the first word that is neither an option nor an option's value.
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == "=" ]]; then
            continue
        elif [[ " $valued " == *" $word "* ]]; then
            [[ ${COMP_WORDS[i + 1]-} == "=" ]] && ((i++))
            ((i++))
        elif [[ $word == xy || $word == render ]]; then
            command=$word
            break
        fi
    done

    COMPREPLY=()
    case $prev in
    --standard)
        mapfile -t COMPREPLY < <(compgen -W "ebu ntsc pal-secam smpte rec709 srgb dci-p3 display-p3 rec2020 adobe-rgb" -- "$cur")
        return
        ;;
    --fill)
        mapfile -t COMPREPLY < <(compgen -W "none full gamut" -- "$cur")
        return
        ;;
    --diagram)
        mapfile -t COMPREPLY < <(compgen -W "xy uv" -- "$cur")
        return
        ;;
    --labels)
        mapfile -t COMPREPLY < <(compgen -W "hide list attached" -- "$cur")
        return
        ;;
    --white)
        mapfile -t COMPREPLY < <(compgen -W "e d65" -- "$cur")
        return
        ;;
    --normalise)
        mapfile -t COMPREPLY < <(compgen -W "peak 560 absolute" -- "$cur")
        return
        ;;
    --observer)
        mapfile -t COMPREPLY < <(compgen -W "1931-2 1964-10 2015-2 2015-10" -- "$cur")
        return
        ;;
    --format)
        mapfile -t COMPREPLY < <(compgen -W "tsv csv json" -- "$cur")
        return
        ;;
    --type)
        mapfile -t COMPREPLY < <(compgen -W "bmp jpeg png svg pdf wmf emf" -- "$cur")
        return
        ;;
    --cmf | --spectrum | --document | --save-document)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --size | --primaries | --point | --background | --axis-color | --plot-color | --x-caption | --y-caption)
        return
        ;;
    esac

    if [[ $cur == -* ]]; then
        local options
        case $command in
        xy) options="--cmf --observer --all --white --format --no-header" ;;
        render) options="--type --size --standard --primaries --fill --diagram --labels --point --spectrum --background --axis-color --plot-color --x-caption --y-caption --planckian --daylight --wavelength-labels --document --save-document --spectra --normalise --cmf --observer" ;;
        *) options="--help --version --cmf --observer" ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "xy render" -- "$cur")
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

complete -F _lumicor_cli lumicor-cli
