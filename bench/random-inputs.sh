# Random and edge inputs of the laboratory works, for comparing builds of
# fatigue-labs-batch: sourced by compare-reports.sh and cross-tables.sh.
#
# `comparison_arguments COUNT_NAME ARGS...` reads the arguments both comparisons take;
# `controls LAB` lists the controls of a lab's input dialog; `generate` writes COUNT
# lines of NAME=TEXT arguments (tab-separated) for the lab LAB from the seed SEED.

# OLD_BATCH NEW_BATCH LAB COUNT [SEED] into OLD, NEW, LAB, COUNT and SEED (the lab's
# number unless given), and a scratch folder in $work, removed at the exit; the
# usage names COUNT as the caller calls it.
comparison_arguments() {
  local count_name=$1
  shift
  if [ $# -lt 4 ] || [ $# -gt 5 ]; then
    echo "usage: $0 OLD_BATCH NEW_BATCH LAB $count_name [SEED]" >&2
    exit 2
  fi
  OLD=$(realpath "$1")
  NEW=$(realpath "$2")
  LAB=$3
  COUNT=$4
  SEED=${5:-$LAB}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# The controls of each lab's input dialog: name, kind, initial text, and for combo
# boxes their items separated by "|". Kinds: text, real, whole, byte, combo (text may
# be typed over) and list (a list only).
controls() {
  case "$1" in
    1) cat <<'EOF'
Edit1	text	1
ComboBox1	combo	0	Д16Т - прессованная панель|Д16чТ|Д16чТ - прессованная панель|В95пчТ2 - прессованный профиль|В95пчТ2 - катаная пластина
Edit3	whole	510
Edit4	whole	200
Edit5	whole	150
Edit6	whole	200
Edit7	whole	150
Edit8	real	0.16
Edit9	real	0.3
Edit10	real	0.1
Edit11	real	1.1
Edit12	real	5
EOF
    ;;
    2) cat <<'EOF'
Edit1	text	1
Edit2	real	480
Edit3	real	60
Edit4	real	1
Edit5	real	4.6
ComboBox1	list	0	Плоская пластина|Пластина с отв., заполненным болтом 10 мм с затяжкой|Пластина с отв., заполненным болтом 10 мм с затяжкой с рад.натягом 1%dб и затяжкой
EOF
    ;;
    3) cat <<'EOF'
Edit1	text	1
Edit2	real	184
Edit3	real	130
EOF
    ;;
    4) cat <<'EOF'
Edit1	text	1
Edit2	real	20
Edit3	real	0.2
EOF
    ;;
    5) cat <<'EOF'
Edit1	text	1
Edit2	real	134
Edit3	real	95
Edit4	real	4
Edit5	real	25
Edit6	byte	1
Edit7	byte	3
EOF
    ;;
    6) cat <<'EOF'
Edit1	text	1
Edit2	real	320
Edit4	real	4
Edit5	real	1.9
Edit6	real	30
ComboBox1	combo	0	Д16Т|В95
ComboBox2	combo	0	30ХГСА|ВТ-16
Edit7	byte	0
EOF
    ;;
    7) cat <<'EOF'
Edit1	text	1
ComboBox1	list	0	Заклепки ОСТ1 34040-79|Болты ОСТ1 31132-80 (Н9/h8)|Болты ОСТ1 31130-80 (Н7/р6)
Edit2	real	100
Edit3	real	50
Edit4	real	300
EOF
    ;;
    8)
      local e
      for e in Edit10:20 Edit11:120 Edit12:2 Edit1:20 Edit2:40 Edit32:120 Edit44:2 Edit45:4 Edit46:20 Edit47:40 \
               Edit48:120 Edit49:2 Edit50:4 Edit51:20 Edit52:40 Edit53:30 Edit54:40 Edit55:120 Edit56:2 Edit57:4 \
               Edit61:20 Edit62:40 Edit63:30 Edit64:40 Edit58:120 Edit59:2 Edit60:4 Edit68:20 Edit69:40 Edit70:30 \
               Edit71:40 Edit72:2 Edit65:120 Edit66:2 Edit67:4 Edit76:20 Edit77:40 Edit78:30 Edit79:40 Edit80:2 \
               Edit73:120 Edit74:2 Edit75:4 Edit6:90 Edit7:0 Edit8:60 Edit9:0; do
        printf '%s\treal\t%s\n' "${e%%:*}" "${e#*:}"
      done
      printf 'Edit13\ttext\t1\n'
      printf 'ComboBox1\tlist\t0\tВ95очТ2|В95пчТ2|Д16Т|ВТ3-1\n'
    ;;
    *) echo "$0: no laboratory work $1" >&2; exit 2 ;;
  esac
}

# COUNT lines of arguments, NAME=TEXT separated by tabs.
generate() {
  controls "$LAB" | awk -F'\t' -v count="$COUNT" -v seed="$SEED" '
    function pick(n) { return int(rand() * n) }
    function between(lo, hi) { return lo + rand() * (hi - lo) }
    function number(x,    f) {
      f = pick(4)
      if (f == 0) return sprintf("%d", x)
      if (f == 1) return sprintf("%.1f", x)
      if (f == 2) return sprintf("%.4g", x)
      return sprintf("%.9g", x)
    }
    function malformed(    m) {
      split("12x|abc||1e|-|.|1,5| 12|12 |1e5|$1F|+3|1e-|--1|0x10|1.2.3|  |5e400|-0", m, "|")
      return m[1 + pick(19)]
    }
    function real(initial,    c, base) {
      base = initial + 0; if (base == 0) base = 50
      c = rand() < wild ? pick(100) : pick(35)
      if (c < 35) return number(base * between(0.5, 1.5))
      if (c < 50) return number(base * between(0, 10))
      if (c < 56) return "0"
      if (c < 64) return number(-base * between(0, 3))
      if (c < 67) return sprintf("%de%d", 1 + pick(9), 30 + pick(12))
      if (c < 71) return sprintf("%s%.3ge%d", pick(4) ? "" : "-", between(0.1, 2), 37 + pick(2))
      if (c < 74) return sprintf("%de-%d", 1 + pick(9), 30 + pick(20))
      if (c < 81) return sprintf("%d", pick(1000))
      if (c < 92) return malformed()
      return initial
    }
    function whole(initial,    c) {
      c = rand() < wild ? pick(100) : pick(40)
      if (c < 40) return sprintf("%d", int((initial + 0) * between(0.5, 2) + 0.5))
      if (c < 55) return sprintf("%d", pick(12))
      if (c < 70) return sprintf("%d", pick(300))
      if (c < 80) { split("-1|0|255|256|259|65536|2147483647|2147483648|-2147483649|99999999999", w, "|"); return w[1 + pick(10)] }
      if (c < 92) return malformed()
      return initial
    }
    function variant(    c, v) {
      c = pick(100)
      if (c < 90 || rand() >= wild) return "1"
      split("2|17|вар|a b||a/b|..|x:y|1.5|007", v, "|")
      return v[1 + pick(10)]
    }
    function combo(items, listOnly,    c, n, it) {
      n = split(items, it, "|")
      c = rand() < wild ? pick(100) : pick(75)
      if (c < 40) return "#" pick(n)
      if (c < 75) return it[1 + pick(n)]
      if (c < 80) return "#" (n + pick(3))
      if (c < 85) return "#-1"
      if (c < 95) return "Сталь 45"
      return ""
    }
    { name[NR] = $1; kind[NR] = $2; initial[NR] = $3; items[NR] = $4; n = NR }
    END {
      srand(seed)
      split("Иванов|Петрова-Водкина||Smith|Д\047Артаньян|Ли", fio, "|")
      split("3-41|||ГР 105|a/b", group, "|")
      for (r = 0; r < count; ++r) {
        line = ""
        if (pick(3) == 0) line = line "\tFioEdit=" fio[1 + pick(6)]
        if (pick(3) == 0) line = line "\tGrEdit=" group[1 + pick(5)]
        share = between(0.1, 1)
        # A third of the runs keep near the initial values, a third stray now and
        # then, a third anywhere.
        wild = pick(3) * 0.5; if (wild == 0.5) wild = 0.1
        for (i = 1; i <= n; ++i) {
          if (rand() > share) continue
          for (repeat = 1 + (pick(10) == 0); repeat > 0; --repeat) {
            if (kind[i] == "real") v = real(initial[i])
            else if (kind[i] == "whole" || kind[i] == "byte") v = whole(initial[i])
            else if (kind[i] == "text") v = variant()
            else v = combo(items[i], kind[i] == "list")
            line = line "\t" name[i] "=" v
          }
        }
        print substr(line, 2)
      }
    }'
}

